#pragma once

#include <QIdentityProxyModel>

class DataSet;

// How the estimate view's grids draw their rows (a selected row keeps the selection's colours).

// Rows in the colour of their line type letter TIP.
class TipColourModel : public QIdentityProxyModel
{
public:
    TipColourModel(DataSet *source, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    DataSet *m_source;
};

// M29 rows by the resource class of their KODV: local materials, metal structures, cable
// products and imported materials green; work items black and bold; the rest as the grid.
class M29ClassModel : public QIdentityProxyModel
{
public:
    M29ClassModel(DataSet *source, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int rowClass(int row) const;

    DataSet *m_source;
};
