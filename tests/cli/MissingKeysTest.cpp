/*
 * Runs each kamdor-cli verb that takes the key of a project, object or estimate against a folder
 * where that key is absent. Each run must exit with 1, print exactly the not-found message on
 * stderr and nothing on stdout, and leave every table's row count unchanged. A second test checks
 * that malformed arguments exit with 2 and that --help prints the verb's usage line.
 */
#include "CliProcess.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/NormBaseSettings.h"
#include "common/normbase/NormBaseWriter.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "store/WorkingFolder.h"

#include <gtest/gtest.h>

namespace {

// The row counts of every table a verb could write to.
QStringList storeCounts(const QString &work)
{
    // Opens a new connection per call so each snapshot sees what the child processes committed;
    // entries read like SMETA=1, and the whole list is compared.
    auto smeta = db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"});
    QStringList counts;
    for (const char *table : {"STROYKA", "OBEKT", "SMETA", "SM_RAZDEL", "LOAD_SMETA", "LOAD_RES", "SM_SMETA", "SM_RES",
                              "ITOG_SMETA"}) {
        db::Cursor c = smeta->query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        c.next();
        counts << QStringLiteral("%1=%2").arg(table, c.toString(0));
    }
    return counts;
}

} // namespace

TEST(CliKeys, EveryVerbThatTakesAKeyRefusesAMissingRowAndWritesNothing)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    const NormBaseContent base = DemoNormBase::make({50, 2, 50});
    NormBaseWriter::write(work + "/BaseNorm", base);
    {
        IniFile ini(WorkingFolder::iniPath(work));
        ini.writeString("CONFIG", NormBaseSettings::DirKey, "BaseNorm");
    }
    // One project, object and estimate exist, so that only the key is wrong.
    const QString p = runCliIn(work, {"create-stroyka", "Школа"}).out.trimmed();
    const QString o = runCliIn(work, {"create-obekt", "Корпус", p}).out.trimmed();
    ASSERT_EQ(runCliIn(work, {"create-smeta", "Фундаменты", o}).rc, 0);
    const QString book = dir.file("book.xlsx");
    WriteSmetaWorkbook(book, "Смета", SampleSmeta(base, {3, 0, 0}), SmetaLayout::Plain);
    // Taken after the setup rows exist, so each case is compared with a store that holds a
    // project, an object and an estimate.
    const QStringList before = storeCounts(work);

    const struct
    {
        QStringList args;
        QString message;
    } cases[] = {
        {{"load", "--smeta", "99", "--file", book, "--yes"}, "Смета с кодом 99 не найдена"},
        {{"load", "--smeta", "99", "--file", book, "--prepared", "--yes"}, "Смета с кодом 99 не найдена"},
        {{"process", "--smeta", "99"}, "Смета с кодом 99 не найдена"},
        {{"create-obekt", "Сирота", "99"}, "Стройка с кодом 99 не найдена"},
        {{"create-smeta", "Сирота", "99"}, "Объект с кодом 99 не найден"},
        {{"delete-stroyka", "99", "--yes"}, "Стройка с кодом 99 не найдена"},
        {{"delete-obekt", "99", "--yes"}, "Объект с кодом 99 не найден"},
        {{"delete-smeta", "99", "--yes"}, "Смета с кодом 99 не найдена"},
    };
    // Counts are checked after every case, so any write is pinned to the verb that made it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProcessRun run = runCliIn(work, c.args);
        EXPECT_EQ(run.rc, 1);
        EXPECT_EQ(run.err.trimmed(), c.message);
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(storeCounts(work), before);
    }
}

TEST(CliKeys, WrongUsageExitsTwoAndHelpPrintsTheVerbsUsage)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    // A non-numeric key, a verb missing its key, or an unknown verb must each exit with 2.
    for (const QStringList &args : {QStringList{"load", "--smeta", "x", "--file", "a.xlsx"}, QStringList{"process"},
                                    QStringList{"create-obekt", "Имя", "x"}, QStringList{"delete-smeta"},
                                    QStringList{"no-such-verb"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        EXPECT_EQ(runCliIn(work, args).rc, 2);
    }
    const ProcessRun help = runCli({"load", "--help"});
    EXPECT_EQ(help.rc, 0);
    // Help exits with 0 and starts with the verb's usage line.
    EXPECT_TRUE(help.out.startsWith("kamdor-cli load --smeta КОД --file КНИГА")) << help.out.toStdString();
    const ProcessRun deleteHelp = runCli({"delete-smeta", "--help"});
    EXPECT_EQ(deleteHelp.rc, 0);
    EXPECT_TRUE(deleteHelp.out.startsWith("kamdor-cli delete-smeta КОД [--yes]")) << deleteHelp.out.toStdString();
}
