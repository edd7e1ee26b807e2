#pragma once

#include <QIdentityProxyModel>

class DataSet;

// M29 rows by the resource class of their KODV: local materials, metal structures, cable
// products and imported materials green; work items black and bold; the rest as the grid
// (a selected row keeps the selection's colours).
class M29ClassModel : public QIdentityProxyModel
{
public:
    M29ClassModel(DataSet *source, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int rowClass(int row) const;

    DataSet *m_source;
};
