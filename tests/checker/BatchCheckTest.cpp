/*
 * Tests the command-line batch check: parsing its options, the tab-separated or JSON rows it
 * prints per workbook, and the exit codes for differences, a clean run and unreadable files. It
 * also tests the export of a check workbook. Before each test, the fixture writes a norm base and
 * two estimate workbooks into a temporary folder, with a comma as the regional decimal separator.
 * run parses the arguments, resets the captured output and calls RunBatchCheck; lines splits what
 * was printed.
 */
#include "CheckBaseFixture.h"
#include "EstimateWorkbook.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "checker/BatchCheck.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/workbook/Workbook.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <gtest/gtest.h>

namespace verdix {

namespace {

class BatchCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base is written and connected before any run, because RunBatchCheck looks up rates
        // in it.
        NormBaseWriter::write(folder.file(QStringLiteral("base")), checkerNormBase());
        ASSERT_EQ(base.ConnectDB(folder.file(QStringLiteral("base")), TfmDMBaseNorm::Units::Open), QString());
        fixtures::writeXlsxWithLibxlsxwriter(checkerEstimateWorkbook(), estimate, fixtures::LxwMode::Normal);
        fixtures::writeXlsxWithLibxlsxwriter(cleanEstimateWorkbook(), clean, fixtures::LxwMode::Normal);
    }

    int run(const QStringList &args)
    {
        QString error;
        const auto options = BatchOptions::parse(args, error);
        EXPECT_TRUE(options && error.isEmpty()) << error.toStdString();
        // Output is cleared so that each run's lines stand alone when a test calls run twice.
        output.clear();
        QTextStream out(&output);
        return RunBatchCheck(*options, false, base, out, ui);
    }

    QStringList lines() const { return output.split(u'\n', Qt::SkipEmptyParts); }

    // Sets a comma as the regional decimal separator for as long as the fixture lives.
    ScopedRegionalFormat comma{u','};
    TempFolder folder;
    TfmDMBaseNorm base;
    ScriptedInteraction ui;
    // These paths are member initializers, so folder must be declared before them in order to
    // exist when they run.
    QString estimate = folder.file(QStringLiteral("смета.xlsx"));
    QString clean = folder.file(QStringLiteral("чистая.xlsx"));
    QString output;
};

} // namespace

TEST_F(BatchCheckTest, PrintsTheMergedRowsAndASummary)
{
    EXPECT_EQ(run({"--check", estimate, "--sheet", "Смета"}), BatchDifferences);
    const QStringList printed = lines();
    // The header comes first and the summary last, with the merged rows between them.
    ASSERT_EQ(printed.size(), 7) << output.toStdString();
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("FILE\tNUM\tTIP\tKODV\tKODE")));
    EXPECT_TRUE(printed[0].endsWith(QStringLiteral("KOD_OK\tKOD_NORM\tINFO")));
    const QStringList rate = printed[1].split(u'\t');
    EXPECT_EQ(rate.mid(0, 5), QStringList({"смета.xlsx", "1", "1", "1", "Е01-01-005"}));
    EXPECT_EQ(rate.mid(11, 4), QStringList({"1000", "0", "E1-1-5", "Бетонирование фундаментов"}));
    EXPECT_EQ(rate.mid(18), QStringList({"1", "1", "Ок."}));
    EXPECT_EQ(printed[3].split(u'\t').mid(18, 1), QStringList({"3"}));   // 021700 not in the rate
    const QStringList added = printed[4].split(u'\t');                   // 021951 the estimate lacks
    EXPECT_EQ(added[1], QString());
    EXPECT_EQ(added.mid(13, 5), QStringList({"021951", "Щебень", "т", "2", "20"}));
    // KOD_OK 4 marks a resource that only the base has, so its estimate columns, such as NUM, are
    // empty.
    EXPECT_EQ(added[18], QStringLiteral("4"));
    EXPECT_EQ(printed[5].split(u'\t').mid(10, 3), QStringList({"16", "15", "1"})); // the material, 1 too much
    EXPECT_EQ(printed[6], QStringLiteral("# смета.xlsx: строк 4, с разницей 1 (всего 1), не сошлось с нормативной "
                                         "базой 2, ошибок в позициях 0; СУММА 1076, ПРОВЕРКА 1075, РАЗНИЦА 1"));
}

TEST_F(BatchCheckTest, CleanEstimateExitsZeroAndExportsInJson)
{
    // A clean workbook exits with BatchClean. --json prints one object per row with a summary
    // object last, and --export writes an EX- workbook into the folder.
    EXPECT_EQ(run({"--check", clean, "--sheet", "Смета", "--json", "--export", folder.path()}), BatchClean);
    const QStringList printed = lines();
    ASSERT_EQ(printed.size(), 5);
    const QJsonObject first = QJsonDocument::fromJson(printed[0].toUtf8()).object();
    EXPECT_EQ(first.value("KODE").toString(), QStringLiteral("Е01-01-005"));
    EXPECT_EQ(first.value("SUMMA_CHECK").toDouble(), 1000);
    EXPECT_EQ(first.value("KOD_OK").toInt(), 1);
    const QJsonObject summary = QJsonDocument::fromJson(printed[4].toUtf8()).object().value("summary").toObject();
    EXPECT_EQ(summary.value("lines").toInt(), 4);
    EXPECT_EQ(summary.value("differences").toInt(), 0);
    // The grid's footer sums.
    EXPECT_EQ(summary.value("SUMMA").toDouble(), 1065);
    EXPECT_EQ(summary.value("SUMMA_CHECK").toDouble(), 1065);
    EXPECT_EQ(summary.value("SUMMA_DIFFER").toDouble(), 0);
    EXPECT_EQ(workbook::Workbook::open(folder.file(QStringLiteral("EX-чистая.xlsx")))->sheetNames().size(), 2);
}

TEST_F(BatchCheckTest, WorkbooksThatCannotBeCheckedGiveTwo)
{
    // One missing file among good ones still makes the exit code BatchNotChecked: the good file's
    // summary is printed, and the missing file is reported once through ui.
    EXPECT_EQ(run({"--check", clean, folder.file(QStringLiteral("нет.xlsx")), "--sheet", "Смета"}), BatchNotChecked);
    EXPECT_TRUE(output.contains(QStringLiteral("# чистая.xlsx")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("нет.xlsx")));

    // A sheet name the workbook lacks fails in the same way.
    EXPECT_EQ(run({"--check", clean, "--sheet", "Акт"}), BatchNotChecked);
    EXPECT_TRUE(ui.messages.back().text.contains(QStringLiteral("Акт")));
}

TEST_F(BatchCheckTest, ParsesItsArguments)
{
    QString error;
    // Arguments without --check do not parse.
    EXPECT_FALSE(BatchOptions::parse({"--workdir", "x"}, error));
    // Several files may follow --check; --round is a flag and --export takes a folder.
    const auto options = BatchOptions::parse({"--check", "a.xls", "b.xlsx", "--round", "--export", "out"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(options->files, QStringList({"a.xls", "b.xlsx"}));
    EXPECT_TRUE(options->round);
    EXPECT_EQ(options->exportDir, QStringLiteral("out"));
    const struct
    {
        QStringList args;
        const char *error;
    } wrong[] = {
        {{"--check"}, "Не задан файл сметы."},
        {{"--check", "a.xls", "--sheet"}, "Не задано значение параметра --sheet."},
        {{"--check", "a.xls", "--colour"}, "Неизвестный параметр --colour."},
    };
    // Each wrong argument list gives its own error text.
    for (const auto &w : wrong) {
        error.clear();
        BatchOptions::parse(w.args, error);
        EXPECT_EQ(error, QString::fromUtf8(w.error));
    }
}

} // namespace verdix
