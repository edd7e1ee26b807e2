/*
 * Serves a vector of NormRateResource to Qt views as a flat, read-only table of five columns. The
 * vector is replaced as a whole through setResources.
 */
#include "common/normbase/NormRateResourceModel.h"

#include "common/RegionalFormat.h"

void NormRateResourceModel::setResources(std::vector<NormRateResource> resources)
{
    // The reset around the move makes attached views drop their rows and ask again, so no view row
    // refers to the old vector.
    beginResetModel();
    m_resources = std::move(resources);
    endResetModel();
}

int NormRateResourceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_resources.size());
}

int NormRateResourceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NormRateResourceModel::data(const QModelIndex &index, int role) const
{
    // An index beyond the rows, which a view may still hold, gives an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const NormRateResource &r = m_resources[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == NormaR ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case KodR:
        return r.KodR;
    case KodM:
        return r.KodM;
    case KodTM:
        return r.KodTM;
    case NAME:
        return r.NAME;
    case NormaR:
        // NormaR is shown through the current regional format, with its decimal separator.
        return RegionalFormat::current().numberToText(r.NormaR);
    default:
        return {};
    }
}

QVariant NormRateResourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The names follow the Column order; a new column needs its name here at the same position.
    static const char *const names[ColumnCount] = {"KodR", "KodM", "KodTM", "NAME", "NormaR"};
    return section >= 0 && section < ColumnCount ? QVariant(QString::fromLatin1(names[section])) : QVariant();
}
