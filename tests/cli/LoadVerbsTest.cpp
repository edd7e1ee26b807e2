/*
 * Drives the kamdor-cli binary as a child process against a fresh temporary working folder, then
 * checks its exit codes, its messages and the rows it leaves in SMETA.FDB. CliFolder runs init,
 * writes the demo normative base, names it in the folder's settings and inserts estimate 7.
 * workbook() writes sample xlsx files from that base, and load() builds the load verb's arguments.
 * state() snapshots the estimate, so a test can compare it before and after a load that is killed
 * or interrupted. The interrupted loads poll the load-row key generator, so that the kill or
 * signal lands while rows are being written.
 */
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaRows.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "common/IniFile.h"
#include "CliProcess.h"
#include "TempFolder.h"
#include "store/WorkingFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/NormBaseSettings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kCli = kamdorCliPath();

// A working folder with the demo normative base named in its settings and one
// estimate; workbooks of sample estimates of any size.
struct CliFolder
{
    TempFolder dir;
    QString work = dir.file("work");
    // The workbooks are built from this same base, so a prepared workbook's lines can be found as
    // rates of it when processed.
    NormBaseContent base = DemoNormBase::make({600, 6, 800});
    // Stays 0 until the constructor has inserted estimate 7; load() and state() both read it.
    int kod = 0;

    CliFolder()
    {
        EXPECT_EQ(runCli({"init", work}).rc, 0);
        NormBaseWriter::write(work + "/BaseNorm", base);
        IniFile ini(WorkingFolder::iniPath(work));
        ini.writeString("CONFIG", NormBaseSettings::DirKey, "BaseNorm");
        // Flushed here because the settings are read by separate kamdor-cli processes, not through
        // this object.
        ini.sync();
        auto smeta = store();
        smeta->execute("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME) VALUES (7, 1, 'Смета')");
        // Committed before any verb runs, because each child process opens its own connection and
        // sees only committed rows.
        smeta->commit();
        kod = 7;
    }
    // Each call opens a new embedded connection, and dropping the returned pointer detaches it.
    std::unique_ptr<db::Connection> store() { return db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"}); }
    QString workbook(const QString &name, int items, SmetaLayout layout = SmetaLayout::Plain)
    {
        const QString path = dir.file(name);
        // Rewrites the file on every call; items is the first count given to SampleSmeta.
        WriteSmetaWorkbook(path, "Смета", SampleSmeta(base, {items, 0, 0}), layout);
        return path;
    }
    QStringList load(const QString &file, const QStringList &more = {})
    {
        // For example, load(book, {"--yes"}) gives load --smeta 7 --file book --workdir work
        // --yes.
        return QStringList{"load", "--smeta", QString::number(kod), "--file", file, "--workdir", work} + more;
    }
    // The estimate's status and the keys of all its rows.
    QStringList state()
    {
        auto smeta = store();
        // Each query below becomes one comma-joined string. Element 0 is therefore the estimate's
        // status, which the tests expect as 1 after a load and 2 after processing.
        QStringList out;
        for (const char *sql : {"SELECT STATUS FROM SMETA WHERE KOD = ?",
                                "SELECT KOD FROM LOAD_SMETA WHERE KOD_SMETA = ? ORDER BY KOD",
                                "SELECT R.KOD FROM LOAD_RES R JOIN LOAD_SMETA S ON S.KOD = R.KOD_LOAD_SMETA "
                                "WHERE S.KOD_SMETA = ? ORDER BY R.KOD",
                                "SELECT KOD FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY KOD",
                                "SELECT R.KOD FROM SM_RES R JOIN SM_SMETA S ON S.KOD = R.KOD_SM_SMETA "
                                "WHERE S.KOD_SMETA = ? ORDER BY R.KOD"}) {
            QStringList keys;
            db::Cursor c = smeta->query(sql, {int32_t(kod)});
            while (c.next())
                keys << c.toString(0);
            out << keys.join(u',');
        }
        // Counted across all estimates, which catches load rows whose parent is not among estimate
        // 7's rows and so would escape the joins above.
        db::Cursor all = smeta->query("SELECT COUNT(*) FROM LOAD_RES");
        all.next();
        out << all.toString(0); // no row of the killed load anywhere
        return out;
    }
};

} // namespace

TEST(CliLoad, LoadAndProcessVerbs)
{
    CliFolder f;
    const QString small = f.workbook("small.xlsx", 3);
    // Loading three lines into the empty estimate needs no --yes.
    ProcessRun r = runCli(f.load(small));
    EXPECT_EQ(r.rc, 0) << r.all().toStdString();
    EXPECT_TRUE(r.all().contains("Данные успешно прочитаны.")) << r.all().toStdString();
    EXPECT_EQ(f.state()[0], "1");

    // Without --yes an estimate with data is not overwritten.
    r = runCli(f.load(small));
    // Exit code 1 is a refusal at a question; the log shows the question answered no.
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.all().contains("Смета уже содержит данные,. Перезаписать? -> нет")) << r.all().toStdString();
    EXPECT_TRUE(r.all().contains("Ошибка чтения.")) << r.all().toStdString();

    r = runCli({"process", "--smeta", QString::number(f.kod), "--workdir", f.work});
    EXPECT_EQ(r.rc, 0) << r.all().toStdString();
    EXPECT_TRUE(r.all().contains("Обработка завершена.")) << r.all().toStdString();
    EXPECT_EQ(f.state()[0], "2");

    // A prepared workbook given with --prepared is loaded and processed in one run.
    r = runCli(f.load(f.workbook("prepared.xlsx", 4, SmetaLayout::Prepared), {"--prepared", "--yes"}));
    EXPECT_EQ(r.rc, 0) << r.all().toStdString();
    EXPECT_TRUE(r.all().contains("Данные успешно прочитаны и обработаны.")) << r.all().toStdString();
    auto smeta = f.store();
    db::Cursor counted = smeta->query("SELECT COUNT(*) FROM SM_SMETA WHERE KOD_SMETA = 7 AND TIPBOOK = 'E'");
    counted.next();
    EXPECT_EQ(counted.toInt(0), 4); // every line a rate of the normative base

    // A non-numeric key, with no --file either, is a usage error with exit code 2.
    r = runCli({"load", "--smeta", "x", "--workdir", f.work});
    EXPECT_EQ(r.rc, 2);
}

TEST(CliLoad, ALoadKilledHalfWayLeavesTheEstimateAsItWas)
{
    CliFolder f;
    // The baseline is both loaded and processed, so the snapshot also holds SM_SMETA and SM_RES
    // rows that the killed reload must leave untouched.
    ASSERT_EQ(runCli(f.load(f.workbook("small.xlsx", 5))).rc, 0);
    ASSERT_EQ(runCli({"process", "--smeta", QString::number(f.kod), "--workdir", f.work}).rc, 0);
    const QStringList before = f.state();
    ASSERT_EQ(before[0], "2");

    // A large load, killed once it is writing rows: its keys are drawn just before the first row.
    const QString big = f.workbook("big.xlsx", 4000);
    QProcess loader;
    {
        // Detached before the kill: a process killed inside the engine's shared lock table
        // can leave it locked for whoever is attached then, until all have detached.
        auto watcher = f.store();
        // GEN_ID with increment 0 reads the generator's current value without drawing a key, so
        // polling it does not disturb the load.
        db::Statement generator = watcher->prepare("SELECT GEN_ID(GEN_LOAD_RES_ID, 0) FROM RDB$DATABASE");
        const auto drawn = [&] {
            db::Cursor c = generator.open();
            c.next();
            return c.toInt64(0);
        };
        const int64_t start = drawn();
        loader.start(kCli, f.load(big, {"--yes"}));
        ASSERT_TRUE(loader.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms and stops when a key has been drawn, after a minute, or when the
        // loader has exited; the assertion below tells these cases apart.
        while (drawn() == start && waited.elapsed() < 60000 && loader.state() == QProcess::Running)
            QThread::msleep(10);
        ASSERT_NE(drawn(), start) << "the load did not begin writing";
    }
    // Gives the loader time to be inside its row writes before the kill.
    QThread::msleep(300);
    // On Unix QProcess::kill sends SIGKILL, so the loader cannot roll back by itself and the
    // engine must undo its transaction.
    loader.kill();
    ASSERT_TRUE(loader.waitForFinished(30000));
    // CrashExit shows the process died from the kill rather than finishing its load first.
    ASSERT_EQ(loader.exitStatus(), QProcess::CrashExit) << "the load ended before it was killed";

    // The databases open, the estimate is as it was, and the next load goes through.
    EXPECT_EQ(f.state(), before);
    // A load after the recovery succeeds and sets the status back to 1 from 2.
    const ProcessRun again = runCli(f.load(f.workbook("again.xlsx", 2), {"--yes"}));
    EXPECT_EQ(again.rc, 0) << again.all().toStdString();
    EXPECT_EQ(f.state()[0], "1");
}

TEST(CliLoad, TheDemoFolderHasSampleWorkbooksAndProcessedEstimates)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    const ProcessRun r = runCli({"init", work, "--demo"});
    ASSERT_EQ(r.rc, 0) << r.all().toStdString();
    for (const char *file : {"Пример сметы.xlsx", "Пример сметы для Kamdor.xlsx"})
        EXPECT_TRUE(QFileInfo::exists(work + "/" + QString::fromUtf8(file))) << file;
    auto smeta = db::Connection::open({WorkingFolder::baseDir(work) + "/SMETA.FDB"});
    db::Cursor c = smeta->query(
        "SELECT S.NAME, (SELECT COUNT(*) FROM SM_SMETA M WHERE M.KOD_SMETA = S.KOD AND M.TIPBOOK IS NOT NULL), "
        "(SELECT COUNT(*) FROM ITOG_SMETA I WHERE I.KOD_SMETA = S.KOD) FROM SMETA S WHERE S.STATUS = 2 ORDER BY S.KOD");
    QStringList processed;
    while (c.next())
        processed << c.toString(0) + ": " + c.toString(1) + " classified, " + c.toString(2) + " totals";
    EXPECT_EQ(processed, (QStringList{"Земляные работы и фундаменты: 24 classified, 0 totals",
                                      "Стены, кровля и отделка: 30 classified, 1 totals"}));

    // The checking tool finds every amount of the sample as it recomputes it, and every
    // norm as the base holds it.
    const ProcessRun check =
        runProcess(QStringLiteral(KAMDOR_BINARY_DIR "/app/verdix2010"),
                   {"--check", work + QStringLiteral("/Пример сметы.xlsx"), "--json", "--workdir", work});
    EXPECT_EQ(check.rc, 0) << check.all().toStdString();
    // Takes the second section from the end. Because the output ends in a newline, the last
    // section is empty, so this is the last printed line: "a\nsummary\n" gives summary.
    const QString summary = check.out.section(u'\n', -2, -2);
    EXPECT_TRUE(summary.contains(QStringLiteral("\"differences\":0,"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("\"baseFailures\":0,"))) << summary.toStdString();
}

TEST(CliLoad, ALoadInterruptedBySigintOrSigtermRollsBackAndEndsWithinTwoSeconds)
{
    CliFolder f;
    ASSERT_EQ(runCli(f.load(f.workbook("small.xlsx", 5))).rc, 0);
    const QStringList before = f.state();
    const QString big = f.workbook("big.xlsx", 4000);
    // The expected codes follow the shell rule of 128 plus the signal number: SIGINT 2 gives 130,
    // SIGTERM 15 gives 143.
    for (const auto &[signal, rc] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        auto watcher = f.store();
        db::Statement generator = watcher->prepare("SELECT GEN_ID(GEN_LOAD_RES_ID, 0) FROM RDB$DATABASE");
        const auto drawn = [&] {
            db::Cursor c = generator.open();
            c.next();
            return c.toInt64(0);
        };
        const int64_t start = drawn();
        QProcess loader;
        loader.start(kCli, f.load(big, {"--yes"}));
        ASSERT_TRUE(loader.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (drawn() == start && waited.elapsed() < 60000 && loader.state() == QProcess::Running)
            QThread::msleep(10);
        ASSERT_NE(drawn(), start) << "the load did not begin writing";
        QThread::msleep(300);
        // Makes sure the signal reaches a running load, not a process that has already finished.
        ASSERT_EQ(loader.state(), QProcess::Running) << "the load ended before the signal";

        ::kill(pid_t(loader.processId()), signal);
        ASSERT_TRUE(loader.waitForFinished(2000)) << "still loading 2 s after the signal";
        // NormalExit with those codes means the loader caught the signal and exited by itself
        // rather than being ended by it.
        EXPECT_EQ(loader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(loader.exitCode(), rc);
        // Detaches the watcher before state() opens its own connection; each pass of the loop
        // attaches a new watcher.
        watcher.reset();
        EXPECT_EQ(f.state(), before);
    }
    // After both interrupted loads a normal load still succeeds, so neither left the estimate
    // unusable.
    const ProcessRun again = runCli(f.load(f.workbook("again.xlsx", 2), {"--yes"}));
    EXPECT_EQ(again.rc, 0) << again.all().toStdString();
}
