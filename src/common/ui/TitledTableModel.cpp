/*
 * Answers the column count and the horizontal display header from a fixed title list; rows and
 * cell data are left to subclasses.
 */
#include "common/ui/TitledTableModel.h"

TitledTableModel::TitledTableModel(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles))
{
}

int TitledTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TitledTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty string for a section beyond the list.
    return m_titles.value(section);
}
