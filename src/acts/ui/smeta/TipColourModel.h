#pragma once

#include <QIdentityProxyModel>

class DataSet;

// The estimate view's lines in the colour of their line type letter TIP (a selected row
// keeps the selection's colours).
class TipColourModel : public QIdentityProxyModel
{
public:
    TipColourModel(DataSet *source, QObject *parent);
    QVariant data(const QModelIndex &index, int role) const override;

private:
    DataSet *m_source;
};
