/*
 * Table model of the act's accumulated materials, read from the work database by act code on each
 * reload and coloured by the class derived from the resource's KODV. Only the price column is
 * editable. An accepted price is written to the database first, and only then is the cached row
 * updated: its amount is recomputed and STATUS is set to 1, which data() shows as a bold,
 * underlined price. Invalid input or a failed write is reported through the ui and leaves the row
 * as it was.
 */
#include "acts/ui/month/NakopMatModel.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/MonthCells.h"
#include "calc/CountFun.h"
#include "common/ErrorBoundary.h"
#include "common/money/RoundFun.h"

#include <QFont>

using namespace MonthCells;

namespace {

// A code that KodVToClass rejects becomes classUnknown, so data() never throws and such a row just
// gets no colour.
int classOf(const QString &kodv)
{
    try {
        return KodVToClass(kodv);
    } catch (const KodVError &) {
        return classUnknown;
    }
}

QVariant materialColour(const QString &kodv)
{
    // An empty code gets the default colour without being classified.
    if (kodv.isEmpty())
        return {};
    // Labour is black, equipment red, the other listed classes green, and any other class keeps
    // the view's default colour.
    switch (classOf(kodv)) {
    case classTrud:
        return QColor(Qt::black);
    case classMash:
    case classMat:
    case classPer:
    case classMetal:
    case classKabel:
    case classImport:
        return kGreen;
    case classObo:
        return kRed;
    default:
        return {};
    }
}

} // namespace

NakopMatModel::NakopMatModel(db::Connection &work, int kodAkt, UserInteraction &ui, QObject *parent)
    : TitledTableModel(
          QStringList{"", "РЕСУРС", "ОБОСНОВАНИЕ", "ОПР.", "НАИМЕНОВАНИЕ", "ЕД.ИЗМ.", "КОЛ-ВО", "ЦЕНА", "СУММА"},
          parent),
      m_work(work),
      m_kodAkt(kodAkt),
      m_ui(ui)
{
}

void NakopMatModel::reload()
{
    std::vector<NakopMatRow> rows;
    // Reads into a local first. If the read fails, the error is shown and the model is reset to an
    // empty list.
    guarded(m_ui, [&] { rows = ReadNakopMat(m_work, m_kodAkt); });
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int NakopMatModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: child indexes have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NakopMatModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // material() uses at(), so an index past the cached rows throws rather than reading beyond
    // them.
    const NakopMatRow &m = material(index.row());
    // The colour applies to every column of the row.
    if (role == Qt::ForegroundRole)
        return materialColour(m.KODV);
    // STATUS 1 is what setData sets after a successful price edit.
    if (role == Qt::FontRole && index.column() == colPrice && m.STATUS == 1) {
        QFont font;
        font.setBold(true);
        font.setUnderline(true);
        return font;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case colStatusCount:
        return counted(m.STATUS_COUNT);
    case colKodR:
        return m.KODR;
    case colKodM:
        return m.KODM;
    case colKodV:
        return m.KODV;
    case colName:
        return m.Name;
    case colKodI:
        return m.KodI;
    case colKol:
        return KolToText(m.KOL);
    case colPrice:
        return amount(m.PRICE, role);
    case colSumma:
        return amount(m.Summa, role);
    default:
        return {};
    }
}

Qt::ItemFlags NakopMatModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TitledTableModel::flags(index);
    if (index.isValid() && index.column() == colPrice)
        f |= Qt::ItemIsEditable;
    return f;
}

bool NakopMatModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only edits of the price cell are accepted; every other cell is read-only.
    if (role != Qt::EditRole || !index.isValid() || index.column() != colPrice)
        return false;
    const std::optional<Money> price = enteredPrice(value, m_ui);
    if (!price)
        return false;
    NakopMatRow &m = m_rows[size_t(index.row())];
    // The database is written first, so a failed write leaves the cached row unchanged.
    if (!guarded(m_ui, [&] { SetMaterialPrice(m_work, m.KOD, *price); }))
        return false;
    m.PRICE = Money::fromDecimal(price->toDecimal());
    m.STATUS = 1;
    // For example, a price of 12.50 with KOL 4 gives a Summa of 50.00.
    m.Summa = m.PRICE * m.KOL;
    // The whole row is signalled because the price, its font and the amount all change.
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCountValue - 1));
    return true;
}
