#include "common/ui/DataGrid.h"

#include "common/dataset/DataSet.h"

#include <QHeaderView>
#include <QTableView>

QTableView *newDataGrid(const QString &objectName, DataSet *dataSet, QAbstractItemModel *shown)
{
    auto *grid = new QTableView;
    grid->setObjectName(objectName);
    if (!shown)
        shown = dataSet;
    else if (!shown->parent())
        shown->setParent(grid);
    grid->setModel(shown);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [dataSet](const QModelIndex &current) {
                         if (current.isValid())
                             dataSet->selectRow(current.row());
                     });
    QObject::connect(shown, &QAbstractItemModel::modelReset, grid, [grid, dataSet, shown] {
        if (dataSet->currentRow() >= 0)
            grid->setCurrentIndex(shown->index(dataSet->currentRow(), 0));
    });
    return grid;
}

void fitRowsToText(QTableView *grid, const DataSet *dataSet, const QString &field, int width)
{
    grid->setWordWrap(true);
    const auto fit = [grid, dataSet, field, width] {
        const int column = dataSet->fieldIndex(field);
        if (column >= 0)
            grid->setColumnWidth(column, width);
        grid->resizeRowsToContents();
    };
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, fit);
    fit();
}
