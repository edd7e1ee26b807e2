/*
 * Checks that SheetGridModel shows a SheetGrid with its first row as the horizontal header and the
 * other rows as read-only body rows. setGrid resets the model once. A Qt model tester watches
 * every change and stops the test on any breach of the item-model rules.
 */
#include "common/workbook/SheetGridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using workbook::SheetGrid;
using workbook::SheetGridModel;

TEST(SheetGridModel, FirstSheetRowIsTheTitleRowAndTheRestTheBody)
{
    SheetGrid grid(3, 6);
    grid.setCell(0, 0, QStringLiteral("№"));
    grid.setCell(0, 5, QStringLiteral("Сумма"));
    grid.setCell(1, 1, QStringLiteral("Е1-1"));
    grid.setCell(2, 5, QStringLiteral("1,5"));

    SheetGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // A model with no grid set has no rows.
    EXPECT_EQ(model.rowCount(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setGrid(grid);
    EXPECT_EQ(resets.count(), 1);

    // The grid's 3 rows give 2 body rows, so body row 0 is grid row 1 and body row 1 is grid row
    // 2.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "№");
    EXPECT_EQ(model.headerData(5, Qt::Horizontal).toString(), "Сумма");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Е1-1");
    EXPECT_EQ(model.data(model.index(1, 5)).toString(), "1,5");
    // An unset cell reads as an empty string.
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "");
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    // A sheet of one row has its title row only.
    SheetGrid single(1, 6);
    single.setCell(0, 0, QStringLiteral("A1"));
    // With a one-row grid, that row becomes the header and the body has no rows.
    model.setGrid(single);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "A1");
}
