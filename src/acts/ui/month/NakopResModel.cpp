/*
 * Table model of one line's resources, filled by the caller through setResources rather than
 * reading the database itself. Every cell is drawn green. Only the price is editable. A valid
 * price is written through SetResourcePrice, and only after that succeeds are the cached price and
 * amount updated and the edited flag set. setResources clears that flag, so it tells whether any
 * price changed since the last fill.
 */
#include "acts/ui/month/NakopResModel.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/MonthCells.h"
#include "common/ErrorBoundary.h"
#include "common/money/RoundFun.h"

using namespace MonthCells;

NakopResModel::NakopResModel(db::Connection &work, UserInteraction &ui, QObject *parent)
    : TitledTableModel(QStringList{"", "Ресурс", "Опр.", "Наименование", "Ед.изм.", "Норма", "Расход", "Цена", "Сумма"},
                       parent),
      m_work(work),
      m_ui(ui)
{
}

void NakopResModel::setResources(std::vector<NakopResRow> resources)
{
    beginResetModel();
    m_rows = std::move(resources);
    // Cleared together with the new rows, so edited() covers only changes to this set of
    // resources.
    m_edited = false;
    endResetModel();
}

int NakopResModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: child indexes have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NakopResModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const NakopResRow &r = resource(index.row());
    // Every column and every row gets the same colour.
    if (role == Qt::ForegroundRole)
        return kGreen;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case colStatusCount:
        return counted(r.STATUS_COUNT);
    case colKodR:
        return r.KodR;
    case colKodV:
        return r.KodV;
    case colName:
        return r.Name;
    case colKodI:
        return r.KodIName;
    case colNormaR:
        return KolToText(r.NormaR);
    case colRashod:
        return KolToText(r.RASHOD);
    case colPrice:
        return amount(r.PRICE, role);
    case colSumma:
        return amount(r.SUMMA, role);
    default:
        return {};
    }
}

Qt::ItemFlags NakopResModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TitledTableModel::flags(index);
    if (index.isValid() && index.column() == colPrice)
        f |= Qt::ItemIsEditable;
    return f;
}

bool NakopResModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the price cell is editable.
    if (role != Qt::EditRole || !index.isValid() || index.column() != colPrice)
        return false;
    const std::optional<Money> price = enteredPrice(value, m_ui);
    if (!price)
        return false;
    NakopResRow &r = m_rows[size_t(index.row())];
    // A failed database write returns before the cached row or the edited flag changes.
    if (!guarded(m_ui, [&] { SetResourcePrice(m_work, r.KOD, *price); }))
        return false;
    r.PRICE = Money::fromDecimal(price->toDecimal());
    // For example, a price of 10.00 with RASHOD 2.5 gives a SUMMA of 25.00.
    r.SUMMA = Money::fromDecimal((r.PRICE * r.RASHOD).toDecimal());
    m_edited = true;
    // The whole row is signalled because both the price and the amount changed.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCountValue - 1));
    return true;
}
