/*
 * Tests the check workbook export: a formula sheet and a comparison sheet built from the estimate
 * lines and the base check result. It checks their cell values, number formats and colours, the
 * output file name, folder creation and failures, and the plain grid workbook. The fixture writes
 * and connects a norm base and builds three estimate lines, a rate and two resources, with set
 * prices and sums. The resource's amount of 33 against a check of 32 gives a difference of 1.
 * Sheets are read back through the workbook reader, and styles through XlsxStyleProbe.
 */
#include "CheckBaseFixture.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "XlsxStyleProbe.h"
#include "checker/CheckBase.h"
#include "checker/CheckExport.h"
#include "checker/ExportError.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace verdix {

namespace {

// The red colour as XlsxStyleProbe reports font and fill colours.
constexpr const char *kRed = "FFFF0000";

// Collects the first ten cells of a grid row as texts.
QStringList rowTexts(const workbook::SheetGrid &grid, int row)
{
    QStringList texts;
    // The reader keeps ten columns; the eleventh is looked at through XlsxStyleProbe.
    for (int c = 0; c < 10; ++c)
        texts << grid.cell(row, c);
    return texts;
}

class CheckExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NormBaseWriter::write(folder.file(QStringLiteral("base")), checkerNormBase());
        ASSERT_EQ(base.ConnectDB(folder.file(QStringLiteral("base")), TfmDMBaseNorm::Units::Open), QString());
        CheckMathRow rate = rateLine(QStringLiteral("1"), QStringLiteral("Е1-1-5"), 10);
        rate.PRICE = Money::fromUnits(1000000);
        rate.SUMMA = Money::fromUnits(10000000);
        rate.SUMMA_CHECK = Money::fromUnits(10000000);
        CheckMathRow resource = resourceLine(QStringLiteral("1.1"), QStringLiteral("021950"), 1.6, 16);
        resource.PRICE = Money::fromUnits(20000);
        resource.SUMMA = Money::fromUnits(330000);
        resource.SUMMA_CHECK = Money::fromUnits(320000);
        resource.SUMMA_DIFFER = Money::fromUnits(10000);
        math = {rate, resource, resourceLine(QStringLiteral("1.2"), QStringLiteral("021700"), 1, 10)};
    }

    // Opens the workbook and reads the sheet at the given zero-based index.
    workbook::SheetGrid sheet(const QString &path, int index)
    {
        auto book = workbook::Workbook::open(path);
        book->ActivateSheet(book->sheetNames().at(index));
        return book->readActiveSheet();
    }

    ScopedRegionalFormat comma{u','};
    TempFolder folder;
    TfmDMBaseNorm base;
    ScriptedInteraction ui;
    CheckMathTable math;
};

} // namespace

TEST_F(CheckExportTest, FormulaSheetHasTitleHeadingsValuesAndRedDifferences)
{
    const QString path = folder.file(QStringLiteral("EX-смета.xlsx"));
    WriteCheckWorkbook(path, math, CheckWithBase(math, base, ui), ui);

    EXPECT_EQ(workbook::Workbook::open(path)->sheetNames(),
              QStringList({QStringLiteral("Проверка формул"), QStringLiteral("Сравнительная таблица")}));
    const workbook::SheetGrid grid = sheet(path, 0);
    // Grid rows and columns count from zero: the title is on row 6, the headings on row 9, and
    // data starts on row 11.
    EXPECT_EQ(grid.cell(5, 0), QStringLiteral("ПРОВЕРКА ФОРМУЛ"));
    EXPECT_EQ(rowTexts(grid, 8), QStringList({"№№", "Тип", "Обоснование", "Наименование", "Ед.изм.", "Норма", "Расход",
                                              "Цена", "Сумма", "Проверка"}));
    EXPECT_EQ(rowTexts(grid, 10).mid(0, 6), QStringList({"1", "1", "Е1-1-5", "Расценка 1", "м3", "10"}));
    // Numbers read back with the comma separator that the fixture sets.
    EXPECT_EQ(grid.cell(11, 5), QStringLiteral("1,6"));
    EXPECT_EQ(grid.cell(11, 6), QStringLiteral("16"));
    // Ten rows come before the data, then one row for each of the three estimate lines.
    EXPECT_EQ(grid.rowCount(), 13);

    // The probe counts sheets from 1, unlike sheet(), so 1 here is the formula sheet.
    const XlsxStyleProbe styles(path, 1);
    // Column K holds the difference, 0 on the rate and 1 on the resource, and only the non-zero
    // one is red.
    EXPECT_EQ(styles.number(QStringLiteral("K12")), QStringLiteral("1"));
    EXPECT_NE(styles.fontColour(QStringLiteral("K11")), kRed); // difference 0
    EXPECT_EQ(styles.fontColour(QStringLiteral("K12")), kRed);
    EXPECT_NE(styles.fontColour(QStringLiteral("J12")), kRed);
    EXPECT_TRUE(styles.bold(QStringLiteral("A11")));  // a rate
    EXPECT_FALSE(styles.bold(QStringLiteral("A12"))); // a resource
}

TEST_F(CheckExportTest, ComparisonSheetIsFilledByTheResult)
{
    const QString path = folder.file(QStringLiteral("EX.xlsx"));
    WriteCheckWorkbook(path, math, CheckWithBase(math, base, ui), ui);
    const workbook::SheetGrid grid = sheet(path, 1);
    EXPECT_EQ(grid.cell(5, 0), QStringLiteral("СРАВНИТЕЛЬНАЯ ТАБЛИЦА"));
    EXPECT_EQ(rowTexts(grid, 8), QStringList({"№№", "Обоснование", "Наименование", "Ед.изм.", "Норма", "Расход",
                                              "Обоснование", "Наименование", "Ед.изм.", "Норма"}));
    // On the rate row, the estimate side comes first with an empty consumption, followed by the
    // base's code, name, unit and norm.
    EXPECT_EQ(rowTexts(grid, 10), QStringList({"1", "Е1-1-5", "Расценка 1", "м3", "10", "", "E1-1-5",
                                               "Бетонирование фундаментов", "м3", "10"}));
    EXPECT_EQ(rowTexts(grid, 11), QStringList({"1.1", "021950", "Ресурс 1.1", "т", "1,6", "16", "021950", "Бетон",
                                               "м3", "1,5"}));
    // Row 14 holds the base-only resource 021951 with its estimate columns empty.
    EXPECT_EQ(rowTexts(grid, 13), QStringList({"", "", "", "", "", "", "021951", "Щебень", "т", "2"}));

    const XlsxStyleProbe styles(path, 2);
    // Column K lies past the reader's ten columns and is read through the probe: 15 on the first
    // resource's row and 20 on the base-only row.
    EXPECT_EQ(styles.number(QStringLiteral("K12")), QStringLiteral("15"));
    EXPECT_EQ(styles.number(QStringLiteral("K14")), QStringLiteral("20"));
    EXPECT_EQ(styles.number(QStringLiteral("K11")), QString()); // merged into the rate's norm
    EXPECT_EQ(styles.fillColour(QStringLiteral("A11")), QString());   // KOD_OK 1
    EXPECT_EQ(styles.fontColour(QStringLiteral("B12")), kRed);        // KOD_NORM 2
    EXPECT_EQ(styles.fillColour(QStringLiteral("K13")), "FFFFBFBF"); // KOD_OK 3
    EXPECT_EQ(styles.fillColour(QStringLiteral("A14")), "FF99CC00"); // KOD_OK 4
}

TEST_F(CheckExportTest, BeforeTheBaseCheckTheComparisonHasHeadingsOnly)
{
    const QString path = folder.file(QStringLiteral("EX.xlsx"));
    // An empty check result writes the comparison sheet with its title and headings only.
    WriteCheckWorkbook(path, math, {}, ui);
    const workbook::SheetGrid grid = sheet(path, 1);
    EXPECT_EQ(grid.cell(8, 7), QStringLiteral("Наименование"));
    EXPECT_LE(grid.rowCount(), 10); // nothing below the headings
}

TEST_F(CheckExportTest, FileNameAndFailures)
{
    // The output is EX- plus the source's base name, with .xlsx, in the given folder: .xls is
    // replaced, while a.b.xlsx keeps its inner dot.
    EXPECT_EQ(CheckWorkbookPath(QStringLiteral("/work"), QStringLiteral("/home/сметы/смета.xls")),
              QStringLiteral("/work/EX-смета.xlsx"));
    EXPECT_EQ(CheckWorkbookPath(QStringLiteral("/work"), QStringLiteral("a.b.xlsx")), QStringLiteral("/work/EX-a.b.xlsx"));
    // A missing folder is made.
    WriteCheckWorkbook(folder.file(QStringLiteral("новая/EX.xlsx")), math, {}, ui);
    EXPECT_EQ(sheet(folder.file(QStringLiteral("новая/EX.xlsx")), 1).cell(8, 7), QStringLiteral("Наименование"));
    // A file in the folder's place, a folder in the file's: told, nothing left behind.
    QFile blocker(folder.file(QStringLiteral("файл")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // A file standing where a folder is needed makes the export throw ExportError.
        WriteCheckWorkbook(folder.file(QStringLiteral("файл/EX.xlsx")), math, {}, ui);
        ADD_FAILURE() << "no error";
    } catch (const ExportError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Не удалось создать папку "))) << e.message().toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("новая/EX-папка.xlsx/внутри"))));
    try {
        WriteGridWorkbook(folder.file(QStringLiteral("новая/EX-папка.xlsx")), {{"№"}, {}});
        ADD_FAILURE() << "no error";
    } catch (const ExportError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Не удалось заменить файл "))) << e.message().toStdString();
    }
    // The failed writes leave nothing behind: only the earlier EX.xlsx remains, hidden files
    // included.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("новая"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("EX.xlsx")});
}

TEST_F(CheckExportTest, GridFileHoldsTitlesAndValues)
{
    const QString path = folder.file(QString::fromLatin1(kGridFileName));
    // The first list gives the titles, followed by one list per row. 12.5 reads back as 12,5, and
    // the row whose second value is a null QVariant is still written, giving 3 rows.
    WriteGridWorkbook(path, {{"№", "СУММА"}, {{QStringLiteral("1"), 12.5}, {QStringLiteral("1.1"), QVariant()}}});
    const workbook::SheetGrid grid = sheet(path, 0);
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("СУММА"));
    EXPECT_EQ(grid.cell(1, 1), QStringLiteral("12,5"));
    EXPECT_EQ(grid.cell(2, 0), QStringLiteral("1.1"));
    EXPECT_EQ(grid.rowCount(), 3);
}

} // namespace verdix
