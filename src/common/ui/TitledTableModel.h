#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A table model whose columns are its titles: the column count and the horizontal
// header come from the list; the rows and cells are the subclass's. It adds no
// signals or slots, so it has no meta-object of its own.
class TitledTableModel : public QAbstractTableModel
{
public:
    explicit TitledTableModel(QStringList titles, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titles;
};
