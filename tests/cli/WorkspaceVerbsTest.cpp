/*
 * Exercises the month and acts verbs of the command-line program on a demo folder whose project
 * has been sent to acts. Results are checked both in the program's output and directly in the acts
 * database file, which is located through the JSON of acts-list. Verbs that change data must exit
 * 1 when run without --yes, and must also exit 1 with a Russian message for keys that do not
 * exist. The last test adds tens of thousands of rows so that opening a month takes long enough to
 * be killed mid-way. It then compares table counts to show that none of the partial work was kept.
 */
#include "CliProcess.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

int countOf(db::Connection &c, const QString &sql)
{
    // Reads column 0 of the first row and ignores what next() returns, so it only suits queries
    // that always yield one row, such as COUNT or MIN.
    db::Cursor cursor = c.query(sql);
    cursor.next();
    return cursor.toInt(0);
}

// A demo working folder with its project sent to acts; the project's WORK.FDB.
QString demoProject(const QString &work)
{
    const ProcessRun init = runCli({"init", work, "--demo"});
    EXPECT_EQ(init.rc, 0) << init.all().toStdString();
    const ProcessRun list = runCliIn(work, {"acts-list", "--json"});
    // The JSON object's BASE_FILE names the project's acts database. If the output does not parse
    // as a JSON object, this returns an empty string.
    return QJsonDocument::fromJson(list.out.trimmed().toUtf8()).object()["BASE_FILE"].toString();
}

TEST(CliWorkspace, MonthsAreOpenedListedShownAndDeleted)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    const QString file = demoProject(work);

    // Without --yes the confirmation is answered No, so the month is not opened and the exit code
    // is 1.
    const ProcessRun declined = runCliIn(work, {"open-month", "--akt-stroyka", "1", "--year", "2010", "--month", "МАРТ"});
    EXPECT_EQ(declined.rc, 1);
    const ProcessRun opened =
        runCliIn(work, {"open-month", "--akt-stroyka", "1", "--year", "2010", "--month", "МАРТ", "--yes"});
    ASSERT_EQ(opened.rc, 0) << opened.all().toStdString();
    // On success the verb prints two tab-separated fields. Field 0 is the new month's KOD, used
    // later as --month-key. Field 1 is the number of act rows made for it.
    const QStringList made = opened.out.trimmed().split('\t');
    ASSERT_EQ(made.size(), 2);
    // The month name is matched regardless of case, so lowercase "март" is caught as the month
    // already opened.
    const ProcessRun twice =
        runCliIn(work, {"open-month", "--akt-stroyka", "1", "--year", "2010", "--month", "март", "--yes"});
    EXPECT_EQ(twice.rc, 1);
    EXPECT_TRUE(twice.err.contains("Месяц уже существует.")) << twice.err.toStdString();

    // The demo has January and February 2026 opened.
    const ProcessRun months = runCliIn(work, {"months", "--akt-stroyka", "1"});
    ASSERT_EQ(months.rc, 0);
    EXPECT_EQ(months.out.split('\n', Qt::SkipEmptyParts),
              QStringList({"KOD\tKOD_YEAR\tKOD_MONTH\tГОД\tМЕСЯЦ", "1\t21\t1\t2026\tЯНВАРЬ",
                           "2\t21\t2\t2026\tФЕВРАЛЬ", made[0] + "\t5\t3\t2010\tМАРТ"}));

    const ProcessRun view = runCliIn(work, {"acts-view", "--akt-stroyka", "1"});
    ASSERT_EQ(view.rc, 0) << view.all().toStdString();
    const QStringList lines = view.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines[0], "ID\tIDPARENT\tNUM\tNAME\tLEVEL\tKOD\tЯНВАРЬ\tФЕВРАЛЬ\tМАРТ");
    // Every act row created for the new month appears in the view with its name ending in "- МАРТ
    // 2010" and level 3, so their count must equal field 1.
    EXPECT_EQ(lines.filter("- МАРТ 2010\t3\t").size(), made[1].toInt());
    const ProcessRun json = runCliIn(work, {"acts-view", "--akt-stroyka", "1", "--json"});
    // With --json each output line is a separate JSON object, and the first is the top level.
    EXPECT_EQ(QJsonDocument::fromJson(json.out.split('\n').first().toUtf8()).object()["LEVEL"].toInt(), 1);

    const ProcessRun deleted = runCliIn(work, {"delete-month", "--akt-stroyka", "1", "--month-key", made[0], "--yes"});
    EXPECT_EQ(deleted.rc, 0) << deleted.all().toStdString();
    EXPECT_TRUE(deleted.err.contains("Удаление завершено."));
    auto acts = db::Connection::open({file});
    // Only the demo's January and February are left.
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT_MONTH"), 2);
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT WHERE KOD_AKT_MONTH = " + made[0]), 0);
    // With the new month's rows gone, the remaining two months account for twice the count made
    // for March.
    EXPECT_EQ(countOf(*acts, "SELECT COUNT(*) FROM AKT"), 2 * made[1].toInt());
}

TEST(CliWorkspace, KeysThatDoNotExistAreToldInRussian)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    // Only the demo folder is needed here; the returned file name is not used.
    demoProject(work);
    struct Case
    {
        QStringList args;
        QString message;
    };
    const std::vector<Case> cases{
        {{"months", "--akt-stroyka", "9"}, "Стройка (акт) с кодом 9 не найдена"},
        {{"acts-view", "--akt-stroyka", "x"}, "Стройка (акт) с кодом x не найдена"},
        {{"delete-month", "--akt-stroyka", "1", "--month-key", "99", "--yes"}, "Месяц с кодом 99 не найден."},
        {{"delete-act-smeta", "--akt-stroyka", "1", "--smeta", "99", "--yes"}, "Смета с кодом 99 не найдена."},
        {{"open-month", "--akt-stroyka", "1", "--year", "1999", "--month", "МАРТ", "--yes"},
         "Нет такого года или месяца: 1999 МАРТ"},
    };
    for (const Case &c : cases) {
        const ProcessRun run = runCliIn(work, c.args);
        EXPECT_EQ(run.rc, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // A missing required --month-key exits 2, which keeps usage errors apart from the 1 of refused
    // or failed actions.
    EXPECT_EQ(runCliIn(work, {"delete-month", "--akt-stroyka", "1"}).rc, 2);
}

TEST(CliWorkspace, AnEstimateIsDeletedWithItsActs)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    const QString file = demoProject(work);
    // Opening a month first gives the estimate act rows, so the delete has dependent rows to
    // remove.
    ASSERT_EQ(runCliIn(work, {"open-month", "--akt-stroyka", "1", "--year", "2010", "--month", "МАРТ", "--yes"}).rc, 0);
    int smeta = 0;
    {
        // The connection lives only inside this block, so it is closed before the program opens
        // the file.
        auto acts = db::Connection::open({file});
        smeta = countOf(*acts, "SELECT MIN(KOD) FROM AKT_SMETA");
    }
    const ProcessRun declined = runCliIn(work, {"delete-act-smeta", "--akt-stroyka", "1", "--smeta", QString::number(smeta)});
    EXPECT_EQ(declined.rc, 1);
    const ProcessRun deleted =
        runCliIn(work, {"delete-act-smeta", "--akt-stroyka", "1", "--smeta", QString::number(smeta), "--yes"});
    EXPECT_EQ(deleted.rc, 0) << deleted.all().toStdString();
    auto acts = db::Connection::open({file});
    // The estimate's acts, its lines and the estimate itself must all be gone.
    EXPECT_EQ(countOf(*acts, QStringLiteral("SELECT COUNT(*) FROM AKT WHERE KOD_AKT_SMETA = %1").arg(smeta)), 0);
    EXPECT_EQ(countOf(*acts, QStringLiteral("SELECT COUNT(*) FROM AKT_RAB WHERE KOD_AKT_SMETA = %1").arg(smeta)), 0);
    EXPECT_EQ(countOf(*acts, QStringLiteral("SELECT COUNT(*) FROM AKT_SMETA WHERE KOD = %1").arg(smeta)), 0);
}

// Lines and resources enough that opening a month takes a while.
void addLargeEstimates(const QString &file)
{
    // Four estimates of 15000 lines each, with two resources per line: 60000 lines and 120000
    // resources, all attached to the lowest AKT_OBEKT code.
    auto acts = db::Connection::open({file});
    acts->execute("EXECUTE BLOCK AS DECLARE S INTEGER; DECLARE L INTEGER; DECLARE R INTEGER; DECLARE K INTEGER; "
                  "DECLARE O INTEGER; BEGIN SELECT MIN(KOD) FROM AKT_OBEKT INTO :O; S = 0; WHILE (S < 4) DO BEGIN "
                  "  INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (GEN_ID(GEN_AKT_SMETA_ID, 1), :O, "
                  "  'Б' || :S, 'Большая смета ' || :S) RETURNING KOD INTO :R; L = 0; WHILE (L < 15000) DO BEGIN "
                  "    INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, NUM, KOL, PRICE) "
                  "    VALUES (GEN_ID(GEN_AKT_RAB_ID, 1), :R, :L, 1, 10) RETURNING KOD INTO :K; "
                  "    INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, NORMAR, PRICE) VALUES (GEN_ID(GEN_AKT_RES_ID, 1), :K, 1, 5); "
                  "    INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, NORMAR, PRICE) VALUES (GEN_ID(GEN_AKT_RES_ID, 1), :K, 2, 5); "
                  "    L = L + 1; END S = S + 1; END END");
    // Committed so that the separate program process sees the rows.
    acts->commit();
}

TEST(CliWorkspace, AMonthOpenKilledHalfWayLeavesNothingOfIt)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    const QString file = demoProject(work);
    addLargeEstimates(file);
    const auto counts = [&] {
        // A new connection on each call reads only what has been committed.
        auto acts = db::Connection::open({file});
        QStringList out;
        for (const char *table : {"AKT_MONTH", "AKT_YEAR", "AKT", "NAKOP_RAB", "NAKOP_RES"})
            out << QString::number(countOf(*acts, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
        return out;
    };
    const QStringList before = counts();

    const qint64 sizeBefore = QFileInfo(file).size();
    QProcess opener;
    opener.start(kamdorCliPath(),
                 {"open-month", "--akt-stroyka", "1", "--year", "2010", "--month", "МАРТ", "--yes", "--workdir", work});
    ASSERT_TRUE(opener.waitForStarted());
    // The file grows as the month's rows are written.
    QElapsedTimer waited;
    waited.start();
    // The loop polls every 5 ms until the file has grown by 4 MiB, 60 seconds have passed, or the
    // process has stopped on its own.
    while (QFileInfo(file).size() < sizeBefore + 4 * 1024 * 1024 && waited.elapsed() < 60000 &&
           opener.state() == QProcess::Running)
        QThread::msleep(5);
    opener.kill();
    ASSERT_TRUE(opener.waitForFinished(30000));
    // A normal exit here means the program finished before kill() reached it, and the test would
    // prove nothing.
    ASSERT_EQ(opener.exitStatus(), QProcess::CrashExit) << "the month was opened before it was killed";

    // Counts in all five tables must match the ones taken before the program ran, so none of the
    // killed month's work was kept.
    EXPECT_EQ(counts(), before);
}

} // namespace
