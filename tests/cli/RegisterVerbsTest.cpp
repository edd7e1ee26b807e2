/*
 * Checks the register verbs of the command-line tool: organisations, contracts, linking a contract
 * to an acts project, and per-project coefficients. Each test starts from a freshly initialised
 * working folder whose settings use a comma decimal separator and day-month-year dates. The
 * fixture's added helper runs a verb that prints a new key and returns that key. Its sql helper
 * pipes statements into the sql verb against a named database, so stored rows are read back
 * directly. Refused input is checked to leave the organisation and contract tables empty.
 */
#include "CliProcess.h"
#include "TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct RegisterVerbs : ::testing::Test
{
    TempFolder dir;
    QString work = dir.file("w");

    // Appending these settings after init makes the verbs accept input such as 1500,5 and
    // 01.02.2024. The sql output still shows a point and an ISO date, as the expected strings
    // below show.
    void SetUp() override
    {
        ASSERT_EQ(runCli({"init", work}).rc, 0);
        QFile ini(work + "/kamdor.ini");
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("DECIMAL_SEPARATOR=,\nDATE_FORMAT=dd.MM.yyyy\n");
    }

    QString added(const QStringList &args)
    {
        const ProcessRun run = runCliIn(work, args);
        // A failing verb is reported with its error text, but the trimmed output is still
        // returned, so the test goes on and fails at its own checks.
        EXPECT_EQ(run.rc, 0) << run.err.toStdString();
        return run.out.trimmed();
    }
    // Only standard output is returned; each result set in it ends with a "--" line, which the
    // expected strings include.
    QString sql(const char *db, const QByteArray &statements)
    {
        return runCliIn(work, {"sql", "--db", db}, statements).out;
    }
};

} // namespace

TEST_F(RegisterVerbs, ContractBetweenTwoOrganisationsBecomesTheProjectsContract)
{
    const QString zakaz = added({"organ-add", "--name", "Хокимият", "--inn", "123456789", "--buhgalter", "Каримова"});
    const QString podr = added({"organ-add", "--name", "ООО Курувчи"});
    // The key of each organisation, as printed by organ-add, is passed straight on as --zakaz and
    // --podr.
    const QString dog = added({"dogovor-add", "--num", "Д-7", "--date", "01.02.2024", "--zakaz", zakaz, "--podr", podr,
                               "--summa", "1500,5", "--stroyka", "Школа"});
    EXPECT_EQ(sql("SPUSER", "SELECT DOG_NUM, DOG_DATE, SUMMA, STROYKA_NAME FROM DOGOVOR\n"),
              "Д-7\t2024-02-01\t1500.50\tШкола\n--\n");
    EXPECT_EQ(sql("SPUSER", "SELECT NAME, INN, BUHGALTER FROM ORGAN ORDER BY KOD\n"),
              "Хокимият\t123456789\tКаримова\nООО Курувчи\t\t\n--\n");

    // The acts project row is inserted by SQL with its key drawn from the generator; on a fresh
    // store the verbs below address it as 1.
    sql("SMETA", "INSERT INTO AKT_STROYKA (KOD, NUM, NAME) VALUES (GEN_ID(GEN_AKT_STROYKA_ID, 1), '5', 'ШКОЛА')\n");
    const ProcessRun set = runCliIn(work, {"akt-dogovor", "--akt-stroyka", "1", "--dogovor", dog});
    ASSERT_EQ(set.rc, 0) << set.err.toStdString();
    // Linking the contract also fills the project's customer and contractor keys from the two
    // organisations of the contract.
    EXPECT_EQ(sql("SMETA", "SELECT NUM, KOD_DOGOVOR, KOD_ORGAN_ZAK, KOD_ORGAN_GEN FROM AKT_STROYKA\n"),
              QStringLiteral("5\t%1\t%2\t%3\n--\n").arg(dog, zakaz, podr));
}

TEST_F(RegisterVerbs, CoefficientsArePrintedSetAndSaved)
{
    sql("SMETA", "INSERT INTO AKT_STROYKA (KOD, NUM, NAME) VALUES (GEN_ID(GEN_AKT_STROYKA_ID, 1), '5', 'ШКОЛА')\n");
    const ProcessRun shown = runCliIn(work, {"koof", "--akt-stroyka", "1"});
    ASSERT_EQ(shown.rc, 0) << shown.err.toStdString();
    // A new project prints its coefficients as NAME=value lines, and exactly 16 of them end in =0.
    EXPECT_EQ(shown.out.count("=0\n"), 16);

    // Name=value pairs after the options set coefficients. A separate run reading them back shows
    // they were saved, not only printed.
    const ProcessRun set = runCliIn(work, {"koof", "--akt-stroyka", "1", "SkladMat=2", "zNDS=12"});
    ASSERT_EQ(set.rc, 0) << set.err.toStdString();
    const ProcessRun again = runCliIn(work, {"koof", "--akt-stroyka", "1"});
    EXPECT_TRUE(again.out.contains("\nSkladMat=2\n")) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("\nzNDS=12\n")) << again.out.toStdString();
}

TEST_F(RegisterVerbs, UnknownKeysAndBadValuesAreRefused)
{
    struct Case
    {
        QStringList args;
        int rc;
        const char *message;
    };
    // Exit code 2 marks a usage error such as an unknown coefficient, a non-number, a bad key, an
    // impossible date or a missing name. Exit code 1 marks a key with no row behind it, or an MFO
    // of more than five characters.
    const Case cases[] = {
        {{"koof", "--akt-stroyka", "9"}, 1, "Стройка (акт) с кодом 9 не найдена"},
        {{"akt-dogovor", "--akt-stroyka", "9", "--dogovor", "1"}, 1, "Стройка (акт) с кодом 9 не найдена"},
        {{"dogovor-add", "--zakaz", "4", "--podr", "5"}, 1, "Организация с кодом 4 не найдена"},
        {{"koof", "--akt-stroyka", "1", "Sklad=2"}, 2, "Коэффициент Sklad не существует"},
        {{"koof", "--akt-stroyka", "1", "SkladMat=два"}, 2, "не является числом"},
        {{"dogovor-add", "--zakaz", "x", "--podr", "5"}, 2, "Укажите код: --zakaz"},
        {{"dogovor-add", "--zakaz", "1", "--podr", "1", "--date", "31.02.2024"}, 2, "Дата не распознана"},
        {{"organ-add", "--inn", "1"}, 2, "Укажите наименование"},
        {{"organ-add", "--name", "X", "--mfo", "1234567"}, 1, "длиннее 5 знаков"},
    };
    for (const Case &c : cases) {
        const ProcessRun run = runCliIn(work, c.args);
        EXPECT_EQ(run.rc, c.rc) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
    // None of the refused calls may leave an organisation or a contract behind.
    EXPECT_EQ(sql("SPUSER", "SELECT COUNT(*) FROM ORGAN\nSELECT COUNT(*) FROM DOGOVOR\n"), "0\n--\n0\n--\n");
}

TEST(DemoRegisters, DemoFolderHasAContractBetweenTwoOrganisations)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    ASSERT_EQ(runCli({"init", work, "--demo"}).rc, 0);
    // Joins the contract to both organisation rows, so the check fails unless the demo's contract
    // names an existing customer and an existing contractor.
    const ProcessRun contract = runCliIn(work, {"sql", "--db", "SPUSER"},
                                         "SELECT Z.NAME, P.NAME FROM DOGOVOR D JOIN ORGAN Z ON Z.KOD = D.KOD_ORGAN_ZAKAZ "
                                         "JOIN ORGAN P ON P.KOD = D.KOD_ORGAN_PODR\n");
    EXPECT_EQ(contract.out, "Хокимият Мирабадского района\tООО \"Курувчи Инвест\"\n--\n") << contract.err.toStdString();
}
