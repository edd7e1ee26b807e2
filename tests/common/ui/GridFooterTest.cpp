/*
 * Tests GridFooter under a six-column QTableView placed in a box by withFooter. The footer's texts
 * come from a callback that sums the last column as Money and returns text only for column 5. The
 * footer recomputes them as rows are added, edited or removed. Its sections mirror the grid
 * header's sizes, order, hidden state and scroll offset, so each text stays under its column.
 */
#include "common/ui/GridFooter.h"
#include "ScopedRegionalFormat.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid of amounts whose footer sums its last column.
struct FootedGrid
{
    QStandardItemModel model{0, 6};
    QTableView *view = new QTableView; // owned by the box
    std::unique_ptr<QWidget> box;
    GridFooter *footer = nullptr;
    int asked = 0;

    FootedGrid()
    {
        view->setModel(&model);
        // The result of fromText is dereferenced unchecked, so every amount in column 5 must
        // parse.
        footer = new GridFooter(view, [this] {
            ++asked;
            Money sum;
            for (int row = 0; row < model.rowCount(); ++row)
                sum += *Money::fromText(model.index(row, 5).data().toString());
            return QHash<int, QString>{{5, GridMoneyText(sum)}};
        });
        // The box takes the view and footer as its children; the unique_ptr owns only the box.
        box.reset(withFooter(view, footer));
        box->resize(300, 200);
        box->show();
    }
    void addRow(const QString &amount)
    {
        QList<QStandardItem *> row;
        for (int c = 0; c < 5; ++c)
            row << new QStandardItem(QStringLiteral("текст %1").arg(c));
        row << new QStandardItem(amount);
        model.appendRow(row);
    }
    // Where a column starts on the screen, in the grid and in its footer.
    int gridX(int column) { return view->viewport()->mapToGlobal(QPoint(view->columnViewportPosition(column), 0)).x(); }
    int footerX(int column)
    {
        return footer->viewport()->mapToGlobal(QPoint(footer->sectionViewportPosition(column), 0)).x();
    }
};

} // namespace

TEST(GridFooter, TextsFollowTheRows)
{
    ScopedRegionalFormat comma(u',');
    FootedGrid grid;
    EXPECT_EQ(grid.footer->text(5), QStringLiteral("0,00"));
    grid.addRow(QStringLiteral("10,5"));
    grid.addRow(QStringLiteral("0,255"));
    // 10,5 plus 0,255 is 10,755, which is shown with two decimals as 10,76.
    EXPECT_EQ(grid.footer->text(5), QStringLiteral("10,76"));
    grid.model.setData(grid.model.index(0, 5), QStringLiteral("1"));
    // Editing the first row to 1 gives 1 plus 0,255, which is 1,255 and shows as 1,26.
    EXPECT_EQ(grid.footer->text(5), QStringLiteral("1,26"));
    grid.model.removeRow(1);
    EXPECT_EQ(grid.footer->text(5), QStringLiteral("1,00"));
    // Columns with no text from the callback show an empty string.
    EXPECT_EQ(grid.footer->text(0), QString());
}

TEST(GridFooter, StaysUnderItsColumns)
{
    FootedGrid grid;
    grid.addRow(QStringLiteral("1"));
    QHeaderView *columns = grid.view->horizontalHeader();

    // The grid is resized, reordered and has a column hidden, and the footer must copy each
    // change.
    columns->resizeSection(1, 170);
    columns->moveSection(5, 0);
    grid.view->setColumnHidden(2, true);
    QCoreApplication::processEvents();
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid.footer->sectionSize(c), columns->sectionSize(c)) << c;
        EXPECT_EQ(grid.footer->visualIndex(c), columns->visualIndex(c)) << c;
        EXPECT_EQ(grid.footer->isSectionHidden(c), columns->isSectionHidden(c)) << c;
    }
    // Column 5 now sits first on screen, and its footer section must start at the same screen x.
    EXPECT_EQ(grid.footerX(5), grid.gridX(5));

    // Scrolled sideways, and with row numbers shown at the left.
    grid.view->verticalHeader()->show();
    grid.view->horizontalScrollBar()->setValue(grid.view->horizontalScrollBar()->maximum());
    // Asserted so that the offset comparison below is not between two zeros.
    ASSERT_GT(columns->offset(), 0);
    EXPECT_EQ(grid.footer->offset(), columns->offset());
    EXPECT_EQ(grid.footerX(4), grid.gridX(4));
}
