/*
 * Holds the act's lines as a vector read by ReadAktLines and serves them to a table view. Heading
 * lines (Tip G or Z) show only their name in the first column and are never editable. An edit of
 * the volume or price column calls SetAktVolume or SetAktLinePrice, and refreshRow then reads just
 * that line again. Database calls run under guarded, so failures reach the user through
 * UserInteraction.
 */
#include "acts/ui/month/AktLinesModel.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/MonthCells.h"
#include "common/ErrorBoundary.h"
#include "common/RegionalFormat.h"
#include "common/money/RoundFun.h"

using namespace MonthCells;

namespace {

const QColor kGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);

// Parses with the current regional number format after trimming; text the format rejects gives
// nullopt.
std::optional<double> numberOf(const QVariant &value)
{
    bool ok = false;
    const double x = RegionalFormat::current().textToNumber(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

// Colour for the ordinary columns of a non-heading line, chosen by its Tip; any other Tip gets the
// view's default colour.
QVariant lineColour(const QString &tip)
{
    if (tip == u"E" || tip == u"F" || tip == u"N")
        return kGreen;
    if (tip == u"M" || tip == u"O" || tip == u"P" || tip == u"X")
        return kRed;
    return {};
}

} // namespace

AktLinesModel::AktLinesModel(db::Connection &work, int kodAkt, UserInteraction &ui, QObject *parent)
    : TitledTableModel(QStringList{"№", "Обоснование", "Опр.", "Наименование", "Ед.изм.", "Смета\nКол-во",
                                   "Смета\nЦена", "Акт\nКол-во", "Акт\nЦена", "Акт\nСумма"},
                       parent),
      m_work(work),
      m_kodAkt(kodAkt),
      m_ui(ui)
{
}

void AktLinesModel::reload()
{
    std::vector<AktLine> lines;
    // The lines are read before the reset. If the read fails, guarded reports it and the model is
    // reset to an empty list.
    guarded(m_ui, [&] { lines = ReadAktLines(m_work, m_kodAkt); });
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void AktLinesModel::refreshRow(int row)
{
    guarded(m_ui, [&] {
        // Reads only the line whose KOD matches this row, with the two flags passed as shown. If
        // nothing comes back, the old row stays; otherwise it is replaced, and all ten columns are
        // signalled as changed.
        std::vector<AktLine> fresh = ReadAktLines(m_work, m_kodAkt, {true, true, line(row).row.KOD});
        if (fresh.empty())
            return;
        m_lines[size_t(row)] = std::move(fresh.front());
        emit dataChanged(index(row, 0), index(row, columnCountValue - 1));
    });
}

bool AktLinesModel::isHeading(const AktLine &line)
{
    return line.row.Tip == u"G" || line.row.Tip == u"Z";
}

int AktLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lineCount();
}

QVariant AktLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const AktLine &l = line(index.row());
    const NakopRabRow &r = l.row;
    // STATUS 1 marks a volume entered for this month. Until then, the volume column shows the open
    // volume KolOstatok in grey, and its editor starts from that value.
    const bool entered = r.STATUS == 1;
    if (role == Qt::ForegroundRole) {
        if (isHeading(l))
            return kBlue;
        if (index.column() == colKol)
            return entered ? kGreen : kGrey;
        return lineColour(r.Tip);
    }
    // The edit role of the volume column is handled before the role filter so the editor opens
    // with the same text the cell displays.
    if (role == Qt::EditRole && index.column() == colKol)
        return KolToText(entered ? r.KOL : l.KolOstatok);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A heading shows its name in the "№" column and nothing in the other columns.
    if (isHeading(l))
        return index.column() == colNum ? r.Name : QVariant();
    switch (index.column()) {
    case colNum:
        return r.NumSmeta;
    case colKodE:
        return r.KodE;
    case colKodV:
        return r.KodV;
    case colName:
        return r.Name;
    case colKodI:
        return r.KodI;
    case colKolSmeta:
        return KolToText(r.KolSmeta);
    case colPriceSmeta:
        return amount(r.PriceSmeta, role);
    case colKol:
        return KolToText(entered ? r.KOL : l.KolOstatok);
    case colPrice:
        return amount(r.PRICE, role);
    case colSumma:
        return amount(r.SUMMA, role);
    default:
        return {};
    }
}

Qt::ItemFlags AktLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = TitledTableModel::flags(index);
    // Only the volume and price cells of non-heading lines are editable.
    if (index.isValid() && !isHeading(line(index.row())) && (index.column() == colKol || index.column() == colPrice))
        f |= Qt::ItemIsEditable;
    return f;
}

bool AktLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const int kod = line(index.row()).row.KOD;
    bool saved = false;
    if (index.column() == colKol) {
        const std::optional<double> kol = numberOf(value);
        // Text that is not a number shows an error and leaves the row as it was. For the price,
        // enteredPrice reports its own problem.
        if (!kol) {
            m_ui.error(QStringLiteral("\"%1\" не является правильным числом").arg(value.toString()));
            return false;
        }
        saved = guarded(m_ui, [&] { SetAktVolume(m_work, m_kodAkt, AktLineRef::byKod(kod), *kol); });
    } else if (index.column() == colPrice) {
        const std::optional<Money> price = enteredPrice(value, m_ui);
        if (!price)
            return false;
        saved = guarded(m_ui, [&] { SetAktLinePrice(m_work, m_kodAkt, kod, *price); });
    }
    // The row is read again even after a failed save, so the cell drops the typed text and shows
    // what is stored.
    refreshRow(index.row());
    return saved;
}
