/*
 * Three table models over the month's rows, each held in a vector: the act's lines, one line's
 * resources and the act's material list. Text, colours and editable cells all come from the stored
 * rows, with no query per cell. An edit parses the typed text and writes it through a command
 * inside guarded. The lines model then reads the edited line again, while the resource and
 * material models update their row in place and work out its amount again. A failed read in reload
 * leaves the model empty.
 */
#include "acts/ui/month/AktMonthModels.h"

#include "acts/AktMonthCommands.h"
#include "calc/CountFun.h"
#include "common/ErrorBoundary.h"
#include "common/RegionalFormat.h"
#include "common/money/RoundFun.h"
#include "common/ui/GridFooter.h"

#include <QColor>
#include <QFont>

namespace {

const QColor kGreen(0, 128, 0);

// A price typed into a grid; a text that is no amount is told and gives nothing.
std::optional<Money> enteredPrice(const QVariant &value, UserInteraction &ui)
{
    // Money::fromText gives no value for text that is not an amount. The message quotes the text
    // as typed, before trimming.
    const std::optional<Money> price = Money::fromText(value.toString().trimmed());
    if (!price)
        ui.error(QStringLiteral("\"%1\" не является правильным числом").arg(value.toString()));
    return price;
}
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);

std::optional<double> numberOf(const QVariant &value)
{
    bool ok = false;
    // The number is parsed in the current regional format. If parsing fails the result is empty,
    // not zero.
    const double x = RegionalFormat::current().textToNumber(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}

int classOf(const QString &kodv)
{
    // An unknown code makes KodVToClass throw. It is mapped to classUnknown, so materialColour
    // gives no colour for it.
    try {
        return KodVToClass(kodv);
    } catch (const KodVError &) {
        return classUnknown;
    }
}

QVariant lineColour(const QString &tip)
{
    // Tip E, F and N show green, and M, O, P and X show red. Any other Tip keeps the grid's
    // default colour.
    if (tip == u"E" || tip == u"F" || tip == u"N")
        return kGreen;
    if (tip == u"M" || tip == u"O" || tip == u"P" || tip == u"X")
        return kRed;
    return {};
}

QVariant materialColour(const QString &kodv)
{
    // An empty code gets no colour and is not classified.
    if (kodv.isEmpty())
        return {};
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

// An amount grouped for reading; its editor gets the plain number to change.
QString amount(Money value, int role)
{
    // The editor gets toText, the plain number, while the grid shows the grouped GridMoneyText.
    return role == Qt::EditRole ? value.toText() : GridMoneyText(value);
}

QString counted(int statusCount)
{
    // A STATUS_COUNT of 1 shows ✕; any other value shows ✓.
    return statusCount == 1 ? QStringLiteral("✕") : QStringLiteral("✓");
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
    // The read finishes before the reset begins, so views never see a half-filled model. On
    // failure lines stays empty, and the model becomes empty.
    guarded(m_ui, [&] { lines = ReadAktLines(m_work, m_kodAkt); });
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void AktLinesModel::refreshRow(int row)
{
    guarded(m_ui, [&] {
        // Only the line with this KOD is read. If nothing comes back, the row keeps its old data
        // and no signal is sent.
        std::vector<AktLine> fresh = ReadAktLines(m_work, m_kodAkt, {true, true, line(row).row.KOD});
        if (fresh.empty())
            return;
        m_lines[size_t(row)] = std::move(fresh.front());
        // The signal covers the whole row. The controller uses it to open the resource panel again
        // when that row is shown.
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
    // STATUS 1 means the month's volume was entered: it is shown green and taken from KOL.
    // Otherwise the open volume KolOstatok is offered in grey; for example STATUS 0 with
    // KolOstatok 12.5 shows 12.5 in grey.
    const bool entered = r.STATUS == 1;
    if (role == Qt::ForegroundRole) {
        // Blue for headings comes before any column or Tip colour.
        if (isHeading(l))
            return kBlue;
        if (index.column() == colKol)
            return entered ? kGreen : kGrey;
        return lineColour(r.Tip);
    }
    // The volume editor starts from the same value the grid shows, so an untouched row's editor
    // offers the open volume.
    if (role == Qt::EditRole && index.column() == colKol)
        return KolToText(entered ? r.KOL : l.KolOstatok);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A heading shows only its name, in the "№" column, which the controller spans across the
    // grid.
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
    // Only the volume and price of lines that are not headings can be edited.
    if (index.isValid() && !isHeading(line(index.row())) && (index.column() == colKol || index.column() == colPrice))
        f |= Qt::ItemIsEditable;
    return f;
}

bool AktLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // KOD is read before the write because refreshRow replaces the stored line.
    const int kod = line(index.row()).row.KOD;
    bool saved = false;
    if (index.column() == colKol) {
        const std::optional<double> kol = numberOf(value);
        // A bad number is reported, and nothing is written or read again.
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
    // The row is read again even when the write failed, so the grid shows the stored values rather
    // than the typed text.
    refreshRow(index.row());
    return saved;
}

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
    // A new set of rows clears the edited flag, so closeResourcePanel reprices only after a price
    // changed since the last load.
    m_edited = false;
    endResetModel();
}

int NakopResModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NakopResModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const NakopResRow &r = resource(index.row());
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
    if (role != Qt::EditRole || !index.isValid() || index.column() != colPrice)
        return false;
    const std::optional<Money> price = enteredPrice(value, m_ui);
    if (!price)
        return false;
    NakopResRow &r = m_rows[size_t(index.row())];
    // The row changes only after the write succeeds; a failed write leaves the row as it was.
    if (!guarded(m_ui, [&] { SetResourcePrice(m_work, r.KOD, *price); }))
        return false;
    r.PRICE = Money::fromDecimal(price->toDecimal());
    // The amount is worked out here, not read again. A price of 10.00 with RASHOD 2.5 gives a
    // SUMMA of 25.00.
    r.SUMMA = Money::fromDecimal((r.PRICE * r.RASHOD).toDecimal());
    m_edited = true;
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCountValue - 1));
    return true;
}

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
    // The rows are read before the reset, in the same way as AktLinesModel::reload.
    guarded(m_ui, [&] { rows = ReadNakopMat(m_work, m_kodAkt); });
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int NakopMatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NakopMatModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const NakopMatRow &m = material(index.row());
    if (role == Qt::ForegroundRole)
        return materialColour(m.KODV);
    // A price with STATUS 1 is drawn bold and underlined.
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
    if (role != Qt::EditRole || !index.isValid() || index.column() != colPrice)
        return false;
    const std::optional<Money> price = enteredPrice(value, m_ui);
    if (!price)
        return false;
    NakopMatRow &m = m_rows[size_t(index.row())];
    if (!guarded(m_ui, [&] { SetMaterialPrice(m_work, m.KOD, *price); }))
        return false;
    m.PRICE = Money::fromDecimal(price->toDecimal());
    // A typed price sets STATUS to 1, so the cell turns bold and underlined at once. Summa is
    // recomputed from the stored KOL.
    m.STATUS = 1;
    m.Summa = m.PRICE * m.KOL;
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCountValue - 1));
    return true;
}
