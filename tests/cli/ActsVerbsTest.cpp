/*
 * Drives the command-line program as a child process to check how a construction project is sent
 * to an acts database and listed in the acts register. Each test makes its own working folder with
 * `init`, then runs verbs through `runCli` or `runCliIn` and reads exit codes, standard output and
 * the resulting database files. The last test builds 10000 estimate lines so that a sending runs
 * long enough to be killed while it is filling the new file. It then checks that the killed run
 * leaves the register, the old acts file and the folder as they were, and that a later run still
 * succeeds.
 */
#include "CliProcess.h"
#include "ConstructionRows.h"
#include "ProcessedSmetaRows.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Reads the first column of the first row, so it suits one-row aggregates such as `COUNT(*)`,
// which always yield a row; the result of `next()` is not checked.
int countOf(db::Connection &c, const QString &sql)
{
    db::Cursor cursor = c.query(sql);
    cursor.next();
    return cursor.toInt(0);
}

// The demo folder holds one project already sent to acts, so the register has exactly one row.
TEST(CliActs, TheDemoProjectIsSentToActsUnderAContract)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    const ProcessRun init = runCli({"init", work, "--demo"});
    ASSERT_EQ(init.rc, 0) << init.all().toStdString();
    EXPECT_TRUE(QFile::exists(WorkingFolder::baseDir(work) + "/WORK.FDB"));

    const ProcessRun list = runCliIn(work, {"acts-list"});
    ASSERT_EQ(list.rc, 0) << list.all().toStdString();
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // The header line plus the single demo project gives two lines.
    ASSERT_EQ(lines.size(), 2) << list.out.toStdString();
    EXPECT_EQ(lines[0], "KOD\tKOD_STROYKA\tNUM\tNAME\tKOD_DOGOVOR\tKOD_ORGAN_ZAK\tKOD_ORGAN_GEN\tBASE_FILE");

    const ProcessRun json = runCliIn(work, {"acts-list", "--json"});
    ASSERT_EQ(json.rc, 0);
    // The JSON form prints one object per line; with one project the whole trimmed output parses
    // as that single object.
    const QJsonObject row = QJsonDocument::fromJson(json.out.trimmed().toUtf8()).object();
    EXPECT_EQ(row["NUM"].toString(), "01/26");
    EXPECT_EQ(row["KOD_DOGOVOR"].toInt(), 1);
    EXPECT_EQ(row["KOD_ORGAN_ZAK"].toInt(), 1);
    EXPECT_EQ(row["KOD_ORGAN_GEN"].toInt(), 2);
    const QString file = row["BASE_FILE"].toString();
    // The acts file is placed under the data folder in a folder named from the project's codes and
    // name; only the prefix is checked, because the rest of the path is not fixed here.
    EXPECT_TRUE(file.startsWith(WorkingFolder::dataDir(work) + "/3_01_26_Пример_ сметы")) << file.toStdString();

    auto smeta = db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"});
    auto acts = db::Connection::open({file});
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT_SMETA"), 2);
    // Only lines of estimates with `STATUS = 2` become work rows of the act, so both counts must
    // match.
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT_RAB"),
              countOf(*smeta, "SELECT COUNT(*) FROM SM_SMETA M JOIN SMETA S ON S.KOD = M.KOD_SMETA WHERE S.STATUS = 2"));
    EXPECT_GT(countOf(*acts, "SELECT COUNT(*) FROM AKT_MAT"), 0);
}

TEST(CliActs, SendToActsUsage)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    // Exit code 2 marks a usage error: `--stroyka` missing or not a number, or `--dogovor` not a
    // number.
    EXPECT_EQ(runCliIn(work, {"send-to-acts"}).rc, 2);
    EXPECT_EQ(runCliIn(work, {"send-to-acts", "--stroyka", "x"}).rc, 2);
    EXPECT_EQ(runCliIn(work, {"send-to-acts", "--stroyka", "1", "--dogovor", "y"}).rc, 2);
    // A well-formed code that names no project is a runtime refusal with exit code 1 and a message
    // on standard error.
    const ProcessRun missing = runCliIn(work, {"send-to-acts", "--stroyka", "5"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.err.contains("Стройка с кодом 5 не найдена.")) << missing.all().toStdString();
    const ProcessRun list = runCliIn(work, {"acts-list"});
    EXPECT_EQ(list.out.count('\n'), 1); // the header alone
}

// The register row must be written only after the new file is complete, and the old acts file must
// survive a sending killed part way through.
TEST(CliActs, ASendingKilledHalfWayLeavesNoRegisterRowAndTheOldFileIntact)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    int stroyka = 0;
    {
        auto smeta = db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"});
        ProcessedSmetaRows rows(*smeta);
        ConstructionRows tree(*smeta);
        // Project code 7 with number "7" gives the folder "7_7_Большая стройка" checked below.
        stroyka = rows.stroyka(7, "7", "Большая стройка");
        const int obekt = tree.obekt(stroyka, "Корпус");
        for (int e = 1; e <= 4; ++e) {
            const int smetaKod = tree.smeta(obekt, QStringLiteral("Смета %1").arg(e));
            // 4 estimates of 2500 lines give 10000 work lines and, with two resources each, 20000
            // resource rows, which is enough to make the second sending slow.
            for (int n = 1; n <= 2500; ++n) {
                const int line = rows.line(smetaKod, {n, "Е1-1", "РАБОТА", "м3", 1.5, 10000, "05", "E"});
                rows.resource(line, 1, {"021950", "", "РАБОЧИЙ", "чел.-ч", 1, 1.5, 1250, "00"});
                // The material code is "10" followed by `n % 400` padded to four digits, so n = 5
                // gives "100005" and n = 400 gives "100000"; only 400 distinct materials are used.
                rows.resource(line, 2, {QStringLiteral("10%1").arg(n % 400, 4, 10, QChar('0')), "", "ЦЕМЕНТ", "т", 0.1, 0.15,
                                        90000, "10"});
            }
        }
        smeta->commit();
    }
    const ProcessRun first = runCliIn(work, {"send-to-acts", "--stroyka", "7"});
    ASSERT_EQ(first.rc, 0) << first.all().toStdString();
    const QString folder = WorkingFolder::dataDir(work) + "/7_7_Большая стройка";
    const QString file = folder + "/WORK.FDB";
    {
        auto acts = db::Connection::open({file});
        // A recorded act stands for the user's own data, which a repeated sending must not lose.
        acts->execute("INSERT INTO AKT (KOD, NUM, NAME) VALUES (1, '1', 'ЯНВАРЬ')");
        acts->commit();
    }
    // Attaching rewrites a file's header (the sending looks whether the file is in use),
    // so the files are compared by the act they hold.
    const auto recordedAct = [](const QString &path) {
        auto acts = db::Connection::open({path});
        return countOf(*acts, "SELECT COUNT(*) FROM AKT WHERE NAME = 'ЯНВАРЬ'");
    };

    QProcess sender;
    // `--yes` answers the confirmation a repeated sending asks for, since the project already has
    // an acts file.
    sender.start(kamdorCliPath(), {"send-to-acts", "--stroyka", "7", "--yes", "--workdir", work});
    ASSERT_TRUE(sender.waitForStarted());
    const QString filling = file + ".new";
    QElapsedTimer waited;
    waited.start();
    // The ".new" file appears once the sending begins filling; the loop gives up after 60 s or if
    // the child ends first.
    while (!QFile::exists(filling) && waited.elapsed() < 60000 && sender.state() == QProcess::Running)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(filling)) << "the sending did not begin filling";
    // The pause lets the filling get under way so the kill lands in the middle of it.
    QThread::msleep(400);
    sender.kill();
    ASSERT_TRUE(sender.waitForFinished(30000));
    // A killed child reports `CrashExit`; a normal exit would mean the sending finished before the
    // kill and proved nothing.
    ASSERT_EQ(sender.exitStatus(), QProcess::CrashExit) << "the sending ended before it was killed";

    EXPECT_EQ(recordedAct(file), 1);
    auto smeta = db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"});
    // The one register row is the first sending's; the killed run added none.
    EXPECT_EQ(countOf(*smeta, "SELECT COUNT(*) FROM AKT_STROYKA"), 1);
    // The connection is dropped so this process holds no attachment to SMETA.FDB while the next
    // sending runs.
    smeta.reset();
    // No renamed copy of the old file is left by the killed run.
    EXPECT_EQ(QDir(folder).entryList({"WORK_*"}, QDir::Files), QStringList());

    // The next sending goes through and keeps the recorded acts.
    const ProcessRun again = runCliIn(work, {"send-to-acts", "--stroyka", "7", "--yes"});
    ASSERT_EQ(again.rc, 0) << again.all().toStdString();
    EXPECT_FALSE(QFile::exists(filling));
    // The completed sending keeps the previous file beside the new one under a `WORK_*` name, and
    // that copy still holds the recorded act.
    const QStringList kept = QDir(folder).entryList({"WORK_*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(recordedAct(folder + "/" + kept[0]), 1);
    auto acts = db::Connection::open({file});
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT_RAB"), 10000);
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT_RES"), 20000);
    // The new file starts without acts; the counts match the 10000 lines and 20000 resources built
    // above.
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT"), 0);
}

} // namespace
