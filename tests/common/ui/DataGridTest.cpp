/*
 * Tests the column width helpers on a bare one-row, two-column QTableView. setColumnWidth takes a
 * width measured in a base font and rescales it by the current font's average character width. It
 * also widens a column that is too narrow for its title. fitColumns keeps every column at least as
 * wide as its title, including columns the model adds later.
 */
#include "common/ui/ColumnFit.h"
#include "common/ui/DataGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Grid
{
    QStandardItemModel model{1, 2};
    QTableView view;
    Grid()
    {
        model.setHorizontalHeaderLabels({"KOD", "НАИМЕНОВАНИЕ ОЧЕНЬ ДЛИННОЕ"});
        view.setModel(&model);
    }
};

} // namespace

TEST(DataGrid, WidthsOfTheOriginalFontGrowWithTheCharactersOfTheCurrentOne)
{
    Grid small, large;
    QFont font = large.view.font();
    // Doubling the point size must give a larger average character width, which is asserted below.
    font.setPointSizeF(font.pointSizeF() * 2);
    large.view.setFont(font);
    setColumnWidth(small.view.horizontalHeader(), 0, 80);
    setColumnWidth(large.view.horizontalHeader(), 0, 80);
    const int smallChar = QFontMetrics(small.view.font()).averageCharWidth();
    const int largeChar = QFontMetrics(large.view.font()).averageCharWidth();
    ASSERT_GT(largeChar, smallChar);
    // 80 pixels held 16 characters of 5 pixels; they still fit.
    EXPECT_EQ(small.view.columnWidth(0), 16 * smallChar);
    // With the doubled font, for example 10 pixels a character, the same 80 becomes 160 pixels.
    EXPECT_EQ(large.view.columnWidth(0), 16 * largeChar);
}

TEST(DataGrid, AColumnTooNarrowForItsTitleGetsTheTitlesWidth)
{
    Grid g;
    QHeaderView *header = g.view.horizontalHeader();
    setColumnWidth(header, 1, 20);
    // Twenty pixels cannot hold this title, so the column is widened to the title's full text
    // width.
    EXPECT_GE(g.view.columnWidth(1), QFontMetrics(header->font()).horizontalAdvance("НАИМЕНОВАНИЕ ОЧЕНЬ ДЛИННОЕ"));

    // Columns sized by no one keep their titles too, also after the model changes.
    Grid h;
    // The default of 10 is narrower than any title, so only the fitting can meet the expectations
    // below.
    h.view.horizontalHeader()->setDefaultSectionSize(10);
    fitColumns(&h.view);
    // This column arrives after fitColumns, so its width shows that the fitting follows changes to
    // the model.
    h.model.setColumnCount(3);
    h.model.setHorizontalHeaderItem(2, new QStandardItem("ЕЩЕ ОДИН ЗАГОЛОВОК"));
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(h.view.columnWidth(c), h.view.horizontalHeader()->sectionSizeHint(c)) << c;
}
