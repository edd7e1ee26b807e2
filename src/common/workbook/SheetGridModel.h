#pragma once

#include "common/workbook/SheetGrid.h"

#include <QAbstractTableModel>

namespace workbook {

// A read sheet as a read-only table, the way the preview grid shows it: the first
// sheet row is the title row (the horizontal header), the rows below it the body.
class SheetGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SheetGridModel(QObject *parent = nullptr);

    void setGrid(SheetGrid grid);
    const SheetGrid &grid() const { return m_grid; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SheetGrid m_grid;
};

} // namespace workbook
