/*
 * Tests reading one sheet of a workbook into a SheetGrid through ExcelToGrid, once for each
 * WorkbookSource, so every writer and file format must give the same grids. Each test gets a fresh
 * fixture with the regional format set to a decimal comma and day.month.year dates, a temporary
 * folder that the source paths point into, a ScriptedInteraction that collects messages, and one
 * reader. The reader's grid and maxRow carry over from one ReadToGrid call to the next within a
 * test. The tests check the grids against the plain and prepared estimate fixtures, the grid
 * sizes, regional number and date text, sheet lookup by name, and what happens when a sheet is
 * missing.
 */
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "WorkbookSources.h"
#include "common/workbook/ExcelToGrid.h"

#include <gtest/gtest.h>

using namespace fixtures;
using workbook::ExcelToGrid;
using workbook::SheetGrid;

namespace {

// Compares cell by cell, so that a failure names the cells that differ.
void expectGrid(const SheetGrid &actual, const SheetGrid &expected, const QString &sheet)
{
    // Sizes are asserted before the cell loop so it never indexes past the actual grid; rows and
    // columns are reported from 1, as the spreadsheet numbers them.
    ASSERT_EQ(actual.rowCount(), expected.rowCount()) << sheet.toStdString();
    ASSERT_EQ(actual.columnCount(), expected.columnCount()) << sheet.toStdString();
    for (int r = 0; r < expected.rowCount(); ++r)
        for (int c = 0; c < expected.columnCount(); ++c)
            EXPECT_EQ(actual.cell(r, c), expected.cell(r, c)) << sheet.toStdString() << " row " << r + 1 << " column " << c + 1;
}

class WorkbookReader : public ::testing::TestWithParam<WorkbookSource>
{
protected:
    QString plain() { return GetParam().path(m_folder.path(), false); }
    QString prepared() { return GetParam().path(m_folder.path(), true); }

    // Declared first, so it is built before the reader and destroyed last; the expected "1,5" and
    // "15.03.2024" texts depend on it.
    ScopedRegionalFormat m_format{u',', QStringLiteral("dd.MM.yyyy")};
    TempFolder m_folder;
    ScriptedInteraction m_ui;
    ExcelToGrid m_reader;
};

} // namespace

TEST_P(WorkbookReader, EveryCellOfEverySheetComesThrough)
{
    // Both workbooks go through the same reader object, and expectGrid compares sizes exactly, so
    // anything left over from an earlier sheet would fail.
    for (const bool isPrepared : {false, true}) {
        const FixtureWorkbook book = isPrepared ? preparedEstimateWorkbook() : plainEstimateWorkbook();
        const QString path = isPrepared ? prepared() : plain();
        // The sheet count in kol and the names in stSheet must match the fixture's sheets in the
        // same order.
        const workbook::SheetRec sheets = ExcelToGrid::GetAllSheets(path);
        ASSERT_EQ(sheets.kol, static_cast<int>(book.sheets.size()));
        for (int i = 0; i < sheets.kol; ++i) {
            const FixtureSheet &sheet = book.sheets[static_cast<size_t>(i)];
            EXPECT_EQ(sheets.stSheet[i], sheet.name);
            ASSERT_TRUE(m_reader.ReadToGrid(path, sheet.name, m_ui)) << sheet.name.toStdString();
            expectGrid(m_reader.sgExcel(), expectedGrid(sheet), sheet.name);
            EXPECT_EQ(m_reader.maxRow(), m_reader.sgExcel().rowCount());
        }
    }
    // None of the reads above may raise a message.
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_P(WorkbookReader, GridSizeFollowsTheLastUsedCell)
{
    const QString path = plain();
    struct Case { const char16_t *sheet; int rows; int columns; };
    // The cases expect at least six columns even for a single cell, as in "Узкий" with 2 rows and
    // 6 columns, and ten columns for "Широкий".
    for (const Case &c : {Case{u"Смета", 21, 8}, Case{u"Узкий", 2, 6}, Case{u"Широкий", 5, 10}, Case{u"Одна ячейка", 1, 6}}) {
        ASSERT_TRUE(m_reader.ReadToGrid(path, QString::fromUtf16(c.sheet), m_ui));
        EXPECT_EQ(m_reader.maxRow(), c.rows) << QString::fromUtf16(c.sheet).toStdString();
        EXPECT_EQ(m_reader.sgExcel().columnCount(), c.columns) << QString::fromUtf16(c.sheet).toStdString();
    }
    // After the loop the grid still holds the last case, "Одна ячейка".
    EXPECT_EQ(m_reader.sgExcel().cell(0, 0), "A1");
    ASSERT_TRUE(m_reader.ReadToGrid(path, QStringLiteral("Широкий"), m_ui));
    // Index (2, 9) is row 3, column 10, the last column kept.
    EXPECT_EQ(m_reader.sgExcel().cell(2, 9), QStringLiteral("десятый")); // the eleventh column is never read
}

TEST_P(WorkbookReader, NumbersFormulasAndDatesAsTheRegionalSettingsWriteThem)
{
    // An empty sheet name reads the first sheet.
    ASSERT_TRUE(m_reader.ReadToGrid(plain(), QString(), m_ui)); // the first sheet
    const SheetGrid &grid = m_reader.sgExcel();
    EXPECT_EQ(grid.cell(12, 4), "1,5");
    EXPECT_EQ(grid.cell(12, 7), "1800");            // =E13*G13
    EXPECT_EQ(grid.cell(13, 5), "18,525");          // =E14*E13
    EXPECT_EQ(grid.cell(19, 6), "1234567,891");     // no grouping
    EXPECT_EQ(grid.cell(19, 4), "-2,5");
    EXPECT_EQ(grid.cell(2, 2), "15.03.2024");
    EXPECT_EQ(grid.cell(20, 2), QStringLiteral("Иванов И.И.")); // a formula's text result
    EXPECT_EQ(grid.cell(13, 0), "1.1");             // a text that looks like a number stays as written
    EXPECT_EQ(grid.cell(13, 2), QStringLiteral("Рабочий строитель\nсредний разряд 3"));

    // This nested format overrides the fixture's until the end of the test; reading the same cells
    // again gives "1.5" and "15/03/24", so the text is formatted at read time.
    ScopedRegionalFormat point(u'.', QStringLiteral("dd/MM/yy"));
    ASSERT_TRUE(m_reader.ReadToGrid(plain(), QString(), m_ui));
    EXPECT_EQ(m_reader.sgExcel().cell(12, 4), "1.5");
    EXPECT_EQ(m_reader.sgExcel().cell(2, 2), "15/03/24");
}

TEST_P(WorkbookReader, SheetsAreMatchedWithoutRegardToCase)
{
    // "f5" reaches the sheet titled "F5" in the plain workbook.
    ASSERT_TRUE(m_reader.ReadToGrid(plain(), QStringLiteral("f5"), m_ui));
    EXPECT_EQ(m_reader.sgExcel().cell(0, 0), QStringLiteral("Лист F5"));
    ASSERT_TRUE(m_reader.ReadToGrid(plain(), QStringLiteral("СМЕТА"), m_ui));
    EXPECT_EQ(m_reader.maxRow(), 21);

    // "F5" falls back on the Cyrillic "Ф5"; any other spelling does not.
    for (const QString &name : {QStringLiteral("F5"), QStringLiteral("Ф5"), QStringLiteral("ф5")}) {
        // In the prepared workbook all three spellings must land on the same 19-row sheet.
        ASSERT_TRUE(m_reader.ReadToGrid(prepared(), name, m_ui)) << name.toStdString();
        EXPECT_EQ(m_reader.maxRow(), 19) << name.toStdString();
        EXPECT_EQ(m_reader.sgExcel().cell(16, 3), "V_SUMMA");
    }
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_P(WorkbookReader, MissingSheetIsToldAndTheGridKept)
{
    ASSERT_TRUE(m_reader.ReadToGrid(plain(), QStringLiteral("Узкий"), m_ui));
    const SheetGrid before = m_reader.sgExcel();

    // Lower-case Latin "f5" matches nothing in the prepared workbook, so the read fails.
    EXPECT_FALSE(m_reader.ReadToGrid(prepared(), QStringLiteral("f5"), m_ui));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // The message quotes the name exactly as it was asked for.
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Не найдена в файле закладка \"f5\""));
    EXPECT_EQ(m_ui.messages[0].icon, UserInteraction::Icon::Question);
    // The failed read leaves the "Узкий" grid and its 2 rows in place.
    EXPECT_EQ(m_reader.sgExcel(), before);
    EXPECT_EQ(m_reader.maxRow(), 2);
}

// Each source's name becomes the test name suffix, so a failure shows which writer and format
// produced it.
INSTANTIATE_TEST_SUITE_P(EachWriterAndFormat, WorkbookReader, ::testing::ValuesIn(workbookSources()),
                         [](const ::testing::TestParamInfo<WorkbookSource> &info) { return std::string(info.param.name); });
