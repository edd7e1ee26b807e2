/*
 * Colours each estimate line by the letter in its TIP field, trimmed before the lookup.
 */
#include "acts/ui/smeta/TipColourModel.h"

#include "calc/ui/TipColours.h"
#include "common/dataset/DataSet.h"

#include <QBrush>

TipColourModel::TipColourModel(DataSet *source, QObject *parent) : QIdentityProxyModel(parent), m_source(source)
{
    setSourceModel(source);
}

QVariant TipColourModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole) {
        const QColor colour = TipQColor(m_source->value(index.row(), QStringLiteral("TIP")).toString().trimmed());
        // An invalid colour, from a letter that has none, leaves the foreground to the source.
        if (colour.isValid())
            return QBrush(colour);
    }
    return QIdentityProxyModel::data(index, role);
}
