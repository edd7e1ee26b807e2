/*
 * Checks the sprav, sprav-add and sprav-delete verbs on reference tables of a freshly initialised
 * folder. Rows print as tab-separated lines under a header line, sprav-add prints the new key, and
 * every change is visible to the next, separate run of the CLI. The second test checks usage
 * errors, which exit with code 2, and refused rows, which exit with code 1.
 */
#include "CliProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(CliSprav, PrintsAddsAndDeletesRowsCommittedAtOnce)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);

    const ProcessRun months = runCliIn(work, {"sprav", "month"});
    ASSERT_EQ(months.rc, 0) << months.err.toStdString();
    const QStringList lines = months.out.split(u'\n', Qt::SkipEmptyParts);
    // A header line plus one line per month, thirteen lines in all.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], "Код\tKODMONTH\tМесяц");
    EXPECT_EQ(lines[3], "3\t03\tМарт");

    const ProcessRun added = runCliIn(work, {"sprav-add", "year", "NAME=2041"});
    ASSERT_EQ(added.rc, 0) << added.err.toStdString();
    EXPECT_EQ(added.out.trimmed(), "36");
    // The new row prints last, after every row already in the year table.
    EXPECT_TRUE(runCliIn(work, {"sprav", "year"}).out.endsWith("36\t2041\n"));

    // Without --yes the question is answered no.
    const ProcessRun refused = runCliIn(work, {"sprav-delete", "year", "36"});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_TRUE(refused.err.contains("Удалить запись?")) << refused.err.toStdString();
    // The refused delete must leave the row in place; only the run with --yes removes it.
    EXPECT_TRUE(runCliIn(work, {"sprav", "year"}).out.contains("36\t2041\n"));
    EXPECT_EQ(runCliIn(work, {"sprav-delete", "year", "36", "--yes"}).rc, 0);
    EXPECT_FALSE(runCliIn(work, {"sprav", "year"}).out.contains("2041"));
}

TEST(CliSprav, WrongWordsAndRefusedRowsAreTold)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    EXPECT_EQ(runCliIn(work, {"sprav", "weeks"}).rc, 2);
    // A value without a FIELD= name is a usage error, and so is a key that is not a number.
    EXPECT_EQ(runCliIn(work, {"sprav-add", "year", "2041"}).rc, 2);
    EXPECT_EQ(runCliIn(work, {"sprav-delete", "year", "x"}).rc, 2);

    // YEAR is not a field the year table accepts, so the row is refused with exit code 1 and a
    // message naming it.
    const ProcessRun unknownField = runCliIn(work, {"sprav-add", "year", "YEAR=2041"});
    EXPECT_EQ(unknownField.rc, 1);
    EXPECT_TRUE(unknownField.err.contains("YEAR")) << unknownField.err.toStdString();
    const ProcessRun missing = runCliIn(work, {"sprav-delete", "itog", "99", "--yes"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.err.contains("Запись с кодом 99 не найдена")) << missing.err.toStdString();

    // A key drawn twice is refused by the server; nothing is added.
    ASSERT_EQ(runCliIn(work, {"sql", "--db", "SPRAV"}, "SET GENERATOR GEN_SP_ITOG_ID TO 0\n").rc, 0);
    const ProcessRun duplicate = runCliIn(work, {"sprav-add", "itog", "NAME=ПРОЧИЕ"});
    EXPECT_EQ(duplicate.rc, 1);
    EXPECT_FALSE(duplicate.err.trimmed().isEmpty());
    EXPECT_EQ(runCliIn(work, {"sprav", "itog"}).out.count(u'\n'), 6);
}
