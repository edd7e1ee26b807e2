/*
 * Presents the base-check table of a SmetaCheck as a flat, read-only Qt table. data() reads
 * mtbCheckBase afresh on every call, so nothing is cached here, and reload() only tells attached
 * views to fetch again. Row background comes from KOD_OK, text colour from KOD_NORM and font from
 * TIP. The numeric columns pass through quantityCell, so EditRole yields doubles and every other
 * text role yields formatted text.
 */
#include "checker/ui/CheckBaseModel.h"

#include "checker/SmetaCheck.h"
#include "checker/ui/CheckCells.h"

namespace verdix {

// The fourteen headings follow the Column enum in order. The line break in a heading puts the
// СМЕТА or БАЗА side above the field name. The check is held by reference, so it must outlive the
// model.
CheckBaseModel::CheckBaseModel(const SmetaCheck &check, QObject *parent)
    : TitledTableModel({"№", "ТИП", "СМЕТА\nОБОСНОВАНИЕ", "СМЕТА\nНАИМЕНОВАНИЕ", "СМЕТА\nЕД.ИЗМ.",
                        "СМЕТА\nНОРМА", "СМЕТА\nРАСХОД", "БАЗА\nОБОСНОВАНИЕ", "БАЗА\nНАИМЕНОВАНИЕ", "БАЗА\nЕД.ИЗМ.",
                        "БАЗА\nНОРМА", "БАЗА\nРАСХОД", "KOD_OK", "KOD_NORM"},
                       parent),
      m_check(check)
{
}

void CheckBaseModel::reload()
{
    // An empty reset is enough because data() reads the table live; it only makes views drop their
    // cached row count and repaint.
    beginResetModel();
    endResetModel();
}

int CheckBaseModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_check.mtbCheckBase().size());
}

QVariant CheckBaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Views ask only below rowCount(), so reload() must follow any change to mtbCheckBase before
    // they ask again.
    const CheckBaseRow &row = m_check.mtbCheckBase()[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::FontRole:
        // Font and colours are decided by the row, not the column: rate rows (TIP "1") are bold,
        // and other rows are one point smaller.
        return rowFont(row.TIP == u"1");
    case Qt::BackgroundRole:
        if (row.KOD_OK == CheckBaseRow::NotInBase || row.KOD_OK == CheckBaseRow::NotInBaseRate)
            return cellColour(kLightRed);
        if (row.KOD_OK == CheckBaseRow::MissingInEstimate)
            return cellColour(kLightGreen);
        return {};
    case Qt::ForegroundRole:
        return row.KOD_NORM == CheckBaseRow::NormDiffers ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    default:
        return {};
    }
    // A side's quantities are blank when that side has nothing. NotInBaseRate is not excluded from
    // base, so such rows show base figures while tinted light red.
    const bool estimate = row.hasEstimateSide();
    const bool base = row.KOD_OK != CheckBaseRow::NotCompared && row.KOD_OK != CheckBaseRow::NotInBase;
    switch (column) {
    case NUM:
        return row.NUM;
    case TIP:
        return row.TIP;
    case KODE:
        return row.KODE;
    case NAME:
        return row.NAME;
    case GAUGE:
        return row.GAUGE;
    case NORMA_R:
        return estimate ? quantityCell(row.NORMA_R, role) : QVariant();
    case RASHOD:
        return estimate ? quantityCell(row.RASHOD, role) : QVariant();
    case BASE_KODE:
        return row.BASE_KODE;
    case BASE_NAME:
        return row.BASE_NAME;
    case BASE_GAUGE:
        return row.BASE_GAUGE_NAME;
    case BASE_NORMA_R:
        return base ? quantityCell(row.BASE_NORMA_R, role) : QVariant();
    case BASE_RASHOD:
        return base ? quantityCell(row.BASE_RASHOD, role) : QVariant();
    case KOD_OK:
        // A code of 0 shows as a blank cell rather than 0.
        return row.KOD_OK == 0 ? QVariant() : QVariant(row.KOD_OK);
    default:
        // The last column, KOD_NORM, is reached here.
        return row.KOD_NORM == 0 ? QVariant() : QVariant(row.KOD_NORM);
    }
}

} // namespace verdix
