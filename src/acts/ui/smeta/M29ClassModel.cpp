/*
 * Recolours M29 rows by the resource class of each row's KODV. The KODV is read straight from the
 * source dataset by row number, which the identity proxy keeps equal to the view's row. Roles
 * other than foreground and font pass through to the source unchanged.
 */
#include "acts/ui/smeta/M29ClassModel.h"

#include "calc/CountFun.h"
#include "common/dataset/DataSet.h"

#include <QBrush>
#include <QFont>

M29ClassModel::M29ClassModel(DataSet *source, QObject *parent) : QIdentityProxyModel(parent), m_source(source)
{
    setSourceModel(source);
}

int M29ClassModel::rowClass(int row) const
{
    // When KODV fails to convert, 100 is returned; it matches none of the cases in data, so such a
    // row draws as the grid does.
    try {
        return KodVToClass(m_source->value(row, QStringLiteral("KODV")).toString().trimmed());
    } catch (const KodVError &) {
        // A determinant that is no number draws like any unknown class; the fill reports it.
        return 100;
    }
}

QVariant M29ClassModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole || role == Qt::FontRole) {
        switch (rowClass(index.row())) {
        case 3:
        case 8:
        case 9:
        case 10:
            // The green classes change only the colour, and their font falls through to the
            // source.
            if (role == Qt::ForegroundRole)
                return QBrush(QColor(0, 128, 0));
            break;
        case 6: {
            if (role == Qt::ForegroundRole)
                return QBrush(Qt::black);
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        default:
            break;
        }
    }
    return QIdentityProxyModel::data(index, role);
}
