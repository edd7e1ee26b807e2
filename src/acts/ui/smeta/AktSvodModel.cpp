/*
 * Presents an AktSvod as a flat table: nine estimate columns, then three per month (quantity,
 * price, amount), then four total columns (done quantity, done amount, quantity difference, amount
 * difference). setSvod swaps the whole summary inside a model reset and rebuilds the titles, whose
 * count is the column count. display maps a column to its field, data adds alignment, colours,
 * fonts and backgrounds, and footerTexts places the amount totals by the same layout.
 */
#include "acts/ui/smeta/AktSvodModel.h"

#include "calc/ui/TipColours.h"
#include "common/money/RoundFun.h"
#include "common/ui/GridFooter.h"
#include "common/ui/TwoLevelHeader.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace {

// Columns 0 to 8 hold the estimate's own fields, and the month columns start at 9.
constexpr int kEstimateColumns = 9;

} // namespace

void AktSvodModel::setSvod(AktSvod svod)
{
    // The reset makes attached views drop the old row and column counts, since both change with
    // the summary.
    beginResetModel();
    m_svod = std::move(svod);
    m_titles = SvodColumnTitles(m_svod);
    endResetModel();
}

int AktSvodModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_svod.rows.size());
}

int AktSvodModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant AktSvodModel::display(const SvodRow &r, int column) const
{
    switch (column) {
    case 0: return r.KOD;
    case 1: return r.NUM;
    case 2: return r.KODE;
    case 3: return r.TIP;
    case 4: return r.NAME;
    case 5: return r.KODI;
    case 6: return KolToText(r.KOL);
    case 7: return GridMoneyText(r.PRICE);
    case 8: return GridMoneyText(r.SUMMA);
    default: break;
    }
    // Example with two months: column 13 gives month (13 - 9) / 3 = 1 and (13 - 9) % 3 = 1, the
    // second month's price. Column 17 lies past the months, and 17 - 9 - 6 = 2 picks DIF_KOL.
    const int month = (column - kEstimateColumns) / 3;
    if (month < int(r.months.size())) {
        const SvodMonthValues &m = r.months[size_t(month)];
        switch ((column - kEstimateColumns) % 3) {
        case 0: return KolToText(m.KOL);
        case 1: return GridMoneyText(m.PRICE);
        default: return GridMoneyText(m.SUMMA);
        }
    }
    switch (column - kEstimateColumns - 3 * int(r.months.size())) {
    case 0: return KolToText(r.ITOG_KOL);
    case 1: return GridMoneyText(r.ITOG_SUMMA);
    case 2: return KolToText(r.DIF_KOL);
    default: return GridMoneyText(r.DIF_SUMMA);
    }
}

QHash<int, QString> AktSvodModel::footerTexts() const
{
    const int months = int(m_svod.months.size());
    // Only amount columns get a footer. With two months the keys are 8, 11, 14, 16 and 18.
    QHash<int, QString> texts{{8, GridMoneyText(m_svod.totalSumma)}};
    for (int n = 0; n < months; ++n)
        texts.insert(kEstimateColumns + 3 * n + 2, GridMoneyText(m_svod.monthTotals[size_t(n)]));
    texts.insert(kEstimateColumns + 3 * months + 1, GridMoneyText(m_svod.totalItogSumma));
    texts.insert(kEstimateColumns + 3 * months + 3, GridMoneyText(m_svod.totalDifSumma));
    return texts;
}

QVariant AktSvodModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // last is the column's place among the four total columns; it is negative for estimate and
    // month columns.
    const int last = column - kEstimateColumns - 3 * int(m_svod.months.size());
    const SvodRow &r = m_svod.rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(r, column);
    case Qt::TextAlignmentRole:
        // Numeric columns from 6 on align right, columns 1, 2 and 5 are centred, and the rest keep
        // the view's default.
        return column >= 6 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                           : column == 1 || column == 2 || column == 5 ? QVariant(Qt::AlignCenter) : QVariant();
    case Qt::ForegroundRole:
        // A positive difference turns red only in its own difference column. This check comes
        // first, so the red wins over the row's type colour.
        if ((last == 2 && r.DIF_KOL > 0) || (last == 3 && r.DIF_SUMMA > Money()))
            return QBrush(Qt::red);
        if (r.TIP.isEmpty())
            return QBrush(Qt::darkGreen);
        if (const QColor colour = TipQColor(r.TIP); colour.isValid())
            return QBrush(colour);
        return {};
    case Qt::FontRole:
        if (r.TIP.isEmpty()) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::BackgroundRole:
        // The estimate columns and the four total columns stand on the window colour.
        if (column < kEstimateColumns || last >= 0)
            return QPalette().brush(QPalette::Window);
        return {};
    default:
        return {};
    }
}

QVariant AktSvodModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, and sections past the titles, fall back to the base class.
    if (orientation != Qt::Horizontal || section >= m_titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // Each month's three columns stand under their own month, also beside the same month of another year.
    if (role == TwoLevelHeader::GroupRole)
        return section < kEstimateColumns ? 0 : 1 + (section - kEstimateColumns) / 3;
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString title = m_titles[section];
    // The title splits at its first '|': the part before goes on the upper line and the rest
    // below. A title without '|' gets an empty lower line.
    return title.section(u'|', 0, 0).trimmed() + u'\n' + title.section(u'|', 1).trimmed();
}
