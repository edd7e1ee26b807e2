/*
 * Exposes a SheetGrid to Qt views with grid row 0 as the horizontal header and the rows below as
 * the body, so model row i reads grid row i + 1. setGrid swaps the grid inside a model reset so
 * attached views reload.
 */
#include "common/workbook/SheetGridModel.h"

namespace workbook {

SheetGridModel::SheetGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void SheetGridModel::setGrid(SheetGrid grid)
{
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
}

int SheetGridModel::rowCount(const QModelIndex &parent) const
{
    // A one-row grid has only a header and gives zero body rows; the empty check keeps an empty
    // grid from yielding -1.
    return parent.isValid() || m_grid.rowCount() == 0 ? 0 : m_grid.rowCount() - 1;
}

int SheetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.columnCount();
}

QVariant SheetGridModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return m_grid.cell(index.row() + 1, index.column());
}

QVariant SheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return m_grid.cell(0, section);
}

} // namespace workbook
