/*
 * Exercises the act verbs of kamdor-cli on a demo folder. The CliMonth fixture runs init --demo,
 * expects exactly one data subfolder and opens its WORK.FDB. It takes the lowest estimate key that
 * has acts and asks MonthRows for that estimate's act for month 2026, 1; run() then calls verbs
 * with --akt-stroyka 1. The tests set volumes by percent and read the totals, check the totals the
 * demo months already carry, and check questions that need --yes and keys that are missing.
 */
#include "CliProcess.h"
#include "MonthRows.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The demo folder with a month opened on its first estimate.
class CliMonth : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = folder.file("demo");
        const ProcessRun init = runCli({"init", dir, "--demo"});
        ASSERT_EQ(init.rc, 0) << init.all().toStdString();
        const QStringList files = QDir(WorkingFolder::dataDir(dir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(files.size(), 1);
        workFile = WorkingFolder::dataDir(dir) + "/" + files[0] + "/WORK.FDB";
        auto work = db::Connection::open({workFile});
        // MIN gives the same estimate on every run, whatever the order of the rows.
        db::Cursor c = work->query("SELECT MIN(KOD_AKT_SMETA) FROM AKT_RAB");
        ASSERT_TRUE(c.next());
        smeta = c.toInt(0);
        // Closed before MonthRows works on the same connection.
        c.close();
        MonthRows rows(*work);
        akt = rows.akt(smeta, rows.month(2026, 1));
        // Committed so the child kamdor-cli processes see what MonthRows wrote.
        work->commit();
    }
    ProcessRun run(QStringList args)
    {
        // args is a copy, so takeFirst only moves the verb: {totals, --akt, 5} becomes totals
        // --akt-stroyka 1 --akt 5.
        return runCliIn(dir, QStringList{args.takeFirst(), "--akt-stroyka", "1"} + args);
    }

    TempFolder folder;
    QString dir;
    QString workFile;
    int smeta = 0;
    int akt = 0;
};

TEST_F(CliMonth, VolumesByPercentGiveCountedTotals)
{
    const QString a = QString::number(akt);
    const ProcessRun lines = run({"act-lines", "--akt", a});
    ASSERT_EQ(lines.rc, 0) << lines.all().toStdString();
    QStringList rows = lines.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(rows.size(), 1);
    EXPECT_TRUE(rows[0].startsWith("KOD\tNUM\tKODE\tKODV\tNAME")) << rows[0].toStdString();

    const ProcessRun percent = run({"set-percent", "--akt", a, "--percent", "12.5"});
    ASSERT_EQ(percent.rc, 0) << percent.all().toStdString();
    ASSERT_EQ(run({"count-act", "--akt", a}).rc, 0);
    const ProcessRun totals = run({"totals", "--akt", a, "--json"});
    ASSERT_EQ(totals.rc, 0) << totals.all().toStdString();
    const QJsonObject whole =
        QJsonDocument::fromJson(totals.out.split('\n', Qt::SkipEmptyParts).first().toUtf8()).object();
    EXPECT_EQ(whole["KOD_RAZDEL"].toString(), "-1");
    EXPECT_EQ(whole["TIP_ITOG"].toString(), "1");
    EXPECT_GT(whole["SUMMA"].toString().toDouble(), 0);

    const QJsonObject first = QJsonDocument::fromJson(
                                  run({"act-lines", "--akt", a, "--json"}).out.split('\n', Qt::SkipEmptyParts).first().toUtf8())
                                  .object();
    // After set-percent, the first line's status is expected to be 1.
    EXPECT_EQ(first["STATUS"].toString(), "1");
}

TEST_F(CliMonth, TheDemoMonthsCarryVolumesAndCountedTotals)
{
    auto work = db::Connection::open({workFile});
    // The demo's two months: the first by percent, the second the remaining volumes.
    db::Cursor c = work->query("SELECT COUNT(*), SUM(N.KOL) FROM NAKOP_RAB N JOIN AKT A ON A.KOD = N.KOD_AKT "
                               "WHERE N.STATUS = 1 AND A.KOD <> ?",
                               {int32_t(akt)});
    ASSERT_TRUE(c.next());
    EXPECT_GT(c.toInt(0), 0);
    c.close();
    db::Cursor totals = work->query("SELECT (SELECT SUM(SUMMA) FROM ITOG_NAKOP), (SELECT SUM(SUMMA) FROM "
                                    "ITOG_AKT_SMETA WHERE KOD_RAZDEL = -1), (SELECT COUNT(*) FROM NAKOP_MAT) "
                                    "FROM RDB$DATABASE");
    ASSERT_TRUE(totals.next());
    EXPECT_GT(totals.toDouble(0), 0);
    // Two months of 40 per cent and the rest make the estimates' whole cost.
    EXPECT_NEAR(totals.toDouble(0), totals.toDouble(1), totals.toDouble(1) * 0.001);
    EXPECT_GT(totals.toInt(2), 0);
}

TEST_F(CliMonth, QuestionsNeedYesAndMissingKeysAreTold)
{
    const ProcessRun refused = run({"set-remaining", "--akt", QString::number(akt)});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_TRUE(refused.err.contains("Проставить остаточные объемы?")) << refused.err.toStdString();
    // The same question passes when --yes is given.
    EXPECT_EQ(run({"set-remaining", "--akt", QString::number(akt), "--yes"}).rc, 0);

    const ProcessRun missing = run({"act-lines", "--akt", "999"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.err.contains("Акт с кодом 999 не найден")) << missing.err.toStdString();
    EXPECT_EQ(run({"totals", "--akt-smeta", "999"}).rc, 1);
    EXPECT_EQ(run({"set-volume", "--akt", QString::number(akt), "--line", "99999", "--kol", "1"}).rc, 1);
    const ProcessRun noProject = runCliIn(dir, {"act-lines", "--akt-stroyka", "7", "--akt", "1"});
    EXPECT_EQ(noProject.rc, 1);
    EXPECT_TRUE(noProject.err.contains("Стройка (акт) с кодом 7 не найдена")) << noProject.err.toStdString();
    // set-volume without --line and --kol is a usage error, exit code 2.
    EXPECT_EQ(run({"set-volume", "--akt", QString::number(akt)}).rc, 2);
}

} // namespace
