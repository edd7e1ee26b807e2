/*
 * Checks the CLI verbs that read and change one estimate inside an acts project: the summary
 * (`svod`), the M29 report, rate replacement and the errors for unknown keys. The fixture builds
 * the demo folder, opens March 2026 for the demo's project and picks the first work line that is
 * not of type 'Z' or 'G'. It then edits the accumulated volumes so that this line ends exactly one
 * unit above its estimate volume. Each test runs verbs against that prepared folder and looks at
 * exit codes, output lines or JSON rows.
 */
#include "CliProcess.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The demo's acts project with March 2010 opened and the first line of its first estimate
// done beyond its estimate volume.
class CliAktSmeta : public ::testing::Test
{
protected:
    // Every test gets a fresh demo folder, because ReplaceRateAsksAndReplaces changes the acts
    // file.
    void SetUp() override
    {
        work = dir.file(QStringLiteral("demo"));
        ASSERT_EQ(runCli({"init", work, "--demo"}).rc, 0);
        const QJsonObject project =
            QJsonDocument::fromJson(runCliIn(work, {"acts-list", "--json"}).out.trimmed().toUtf8()).object();
        // The project code comes from the register's single JSON row, so the fixture relies on the
        // demo holding one project.
        stroyka = QString::number(project["KOD"].toInt());
        // `--yes` answers the confirmation that opening a month asks for.
        const ProcessRun month =
            runCliIn(work, {"open-month", "--akt-stroyka", stroyka, "--year", "2026", "--month", "март", "--yes"});
        ASSERT_EQ(month.rc, 0) << month.all().toStdString();

        auto acts = db::Connection::open({project["BASE_FILE"].toString()});
        // Ordering by estimate and then line code makes the chosen line the same on every run.
        db::Cursor first = acts->query(QStringLiteral("SELECT FIRST 1 R.KOD_AKT_SMETA, R.KOD, R.KOL FROM AKT_RAB R "
                                                      "WHERE R.TIP NOT IN ('Z', 'G') ORDER BY R.KOD_AKT_SMETA, R.KOD"));
        ASSERT_TRUE(first.next());
        smeta = QString::number(first.toInt(0));
        rab = QString::number(first.toInt(1));
        const double kol = first.toDouble(2);
        first.close();
        // The codes of all other lines become candidate rates for ReplaceRateAsksAndReplaces.
        db::Cursor codes = acts->query(QStringLiteral("SELECT KODE FROM AKT_RAB WHERE KOD <> ? AND TIP NOT IN ('Z', 'G') "
                                                      "ORDER BY KOD"),
                                       {first.toInt(1)});
        // Codes are trimmed because values read from the column may carry trailing blanks.
        while (codes.next())
            otherCodes << codes.toString(0).trimmed();
        // The demo's months hold volumes of their own: the line is done once, one over, in March only.
        acts->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = 0 WHERE KOD_AKT_RAB = ?"), {first.toInt(1)});
        // Only the row with the highest `KOD`, taken to be the newest month, gets kol + 1. With
        // KOL = 10 the months sum to 11, so the summary shows DIF_KOL 1.
        acts->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = ? WHERE KOD_AKT_RAB = ? AND KOD = "
                                     "(SELECT MAX(KOD) FROM NAKOP_RAB WHERE KOD_AKT_RAB = ?)"),
                      {kol + 1, first.toInt(1), first.toInt(1)});
        acts->commit();
    }

    TempFolder dir;
    QString work, stroyka, smeta, rab;
    // Strings so they can be passed straight as CLI arguments; `smeta` and `rab` are the chosen
    // line's estimate and line codes.
    QStringList otherCodes; // basis codes of the other lines
};

TEST_F(CliAktSmeta, SvodPrintsRowsOrWritesTheWorkbook)
{
    const ProcessRun printed = runCliIn(work, {"svod", "--akt-stroyka", stroyka, "--akt-smeta", smeta});
    ASSERT_EQ(printed.rc, 0) << printed.all().toStdString();
    const QStringList lines = printed.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // The demo's January and February, then March.
    EXPECT_EQ(lines[0], QStringLiteral("KOD\tNUM\tKODE\tTIP\tNAME\tKODI\tKOL\tPRICE\tSUMMA\tKOL_1\tPRICE_1\tSUMMA_1\t"
                                       "KOL_2\tPRICE_2\tSUMMA_2\tKOL_3\tPRICE_3\tSUMMA_3\t"
                                       "ITOG_KOL\tITOG_SUMMA\tDIF_KOL\tDIF_SUMMA"));
    // The last line is the totals row.
    EXPECT_TRUE(lines.last().contains(QStringLiteral("ИТОГО")));

    const ProcessRun json = runCliIn(work, {"svod", "--akt-stroyka", stroyka, "--akt-smeta", smeta, "--json"});
    ASSERT_EQ(json.rc, 0);
    bool found = false;
    for (const QString &line : json.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject row = QJsonDocument::fromJson(line.toUtf8()).object();
        // Rows whose NUM has a dot are skipped, so only the line's own row is checked.
        if (QString::number(row["KOD"].toInt()) == rab && !row["NUM"].toString().contains(u'.')) {
            found = true;
            // The difference is printed as a string and equals the one unit added in the fixture.
            EXPECT_EQ(row["DIF_KOL"].toString(), QStringLiteral("1"));
        }
    }
    EXPECT_TRUE(found);

    // With `--file` the workbook is written under the working folder's RESULT folder, and its path
    // is the only output.
    const ProcessRun file = runCliIn(work, {"svod", "--akt-stroyka", stroyka, "--akt-smeta", smeta, "--file"});
    ASSERT_EQ(file.rc, 0) << file.all().toStdString();
    EXPECT_TRUE(file.out.trimmed().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(file.out.trimmed().startsWith(work + QStringLiteral("/RESULT/")));
    EXPECT_TRUE(QFile::exists(file.out.trimmed()));
}

TEST_F(CliAktSmeta, M29NamesItsYear)
{
    const ProcessRun run = runCliIn(work, {"m29", "--akt-stroyka", stroyka, "--akt-smeta", smeta});
    ASSERT_EQ(run.rc, 0) << run.all().toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // The report first names its year, 2026 from the opened month, then prints its column header.
    EXPECT_EQ(lines[0], QStringLiteral("ГОД\t2026"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("KOD_STROKA\tNAME_WORK_MAT")));
    EXPECT_GT(lines.size(), 2);
}

TEST_F(CliAktSmeta, ReplaceRateAsksAndReplaces)
{
    // Without `--yes` the verb cannot get confirmation, so it refuses with code 1 before the rate
    // is even looked up.
    const ProcessRun refused = runCliIn(work, {"replace-rate", "--akt-stroyka", stroyka, "--akt-rab", rab, "--rate", "x"});
    EXPECT_EQ(refused.rc, 1);
    const ProcessRun unknown =
        runCliIn(work, {"replace-rate", "--akt-stroyka", stroyka, "--akt-rab", rab, "--rate", "НЕТ-ТАКОЙ", "--yes"});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Расценка НЕТ-ТАКОЙ не найдена"))) << unknown.all().toStdString();

    // A rate of the demo's base that another line has.
    QString code;
    // A candidate is used only if `norm-rate` finds it in the demo's base (exit 0); the test fails
    // if none does.
    for (const QString &candidate : otherCodes) {
        if (runCliIn(work, {"norm-rate", candidate}).rc == 0) {
            code = candidate;
            break;
        }
    }
    ASSERT_FALSE(code.isEmpty());
    const ProcessRun done =
        runCliIn(work, {"replace-rate", "--akt-stroyka", stroyka, "--akt-rab", rab, "--rate", code, "--yes"});
    ASSERT_EQ(done.rc, 0) << done.all().toStdString();
    const ProcessRun svod = runCliIn(work, {"svod", "--akt-stroyka", stroyka, "--akt-smeta", smeta, "--json"});
    // The check matches compact JSON with no space after the colon.
    EXPECT_TRUE(svod.out.contains(QStringLiteral("\"KODE\":\"%1\"").arg(code))) << svod.out.left(500).toStdString();
}

TEST_F(CliAktSmeta, MissingKeysAreTold)
{
    // Unknown keys give code 1 with a message naming the missing record.
    const ProcessRun noSmeta = runCliIn(work, {"svod", "--akt-stroyka", stroyka, "--akt-smeta", "999"});
    EXPECT_EQ(noSmeta.rc, 1);
    EXPECT_TRUE(noSmeta.err.contains(QStringLiteral("Смета Акта с кодом 999 не найдена."))) << noSmeta.all().toStdString();
    const ProcessRun noLine = runCliIn(work, {"m29", "--akt-stroyka", "77", "--akt-smeta", smeta});
    EXPECT_EQ(noLine.rc, 1);
    EXPECT_TRUE(noLine.err.contains(QStringLiteral("Стройка (акт) с кодом 77 не найдена")));
    // A required option left out is a usage error, code 2.
    EXPECT_EQ(runCliIn(work, {"svod", "--akt-stroyka", stroyka}).rc, 2);
    EXPECT_EQ(runCliIn(work, {"replace-rate", "--akt-stroyka", stroyka, "--akt-rab", rab}).rc, 2);
}

} // namespace
