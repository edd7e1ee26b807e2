/*
 * Gathers the check frame's three grid models in one unit, with private copies of the colour, font
 * and cell helpers they use. LoadModel shows mtbLoad as read, all of it text. CheckMathModel and
 * CheckBaseModel format quantities and amounts and colour lines from the check's codes. Every
 * model holds a reference to its SmetaCheck and reads the table on each data() call, so the check
 * must outlive the models and reload() must follow any change to a table.
 */
#include "checker/ui/CheckModels.h"

#include "checker/CheckColours.h"
#include "checker/SheetRows.h"
#include "checker/SmetaCheck.h"
#include "common/RegionalFormat.h"

#include <QColor>
#include <QFont>

namespace verdix {

namespace {

// Builds an opaque QColor from the three channels of a check colour.
QColor colour(CheckColour c)
{
    return QColor(c.red, c.green, c.blue);
}

// Rate lines are bold at the default size; other lines are one point below the default, so 9 pt
// becomes 8 pt.
QFont rowFont(bool rate)
{
    QFont font;
    if (rate)
        font.setBold(true);
    else
        font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

// EditRole keeps the raw double for export, and display uses NumberForm.
QVariant quantity(double x, int role)
{
    return role == Qt::EditRole ? QVariant(x) : QVariant(NumberForm(x));
}

// An amount grouped, with every decimal it has: a workbook's amount with four keeps
// them, so a difference the check reports is never shown as 0,00.
QString amountText(Money m)
{
    // The units are read at a scale of four, so an amount stored as 123456 units is 12,3456 and
    // keeps all four places.
    return RegionalFormat::current().amountToText(Decimal{m.units(), 4});
}

QVariant money(Money m, int role)
{
    // The same amount reaches a workbook as a double and a grid as grouped text.
    return role == Qt::EditRole ? QVariant(m.toDouble()) : QVariant(amountText(m));
}

} // namespace

LoadModel::LoadModel(const SmetaCheck &check, QObject *parent)
    : TitledTableModel({"№", "ОБОСНОВАНИЕ", "НАИМЕНОВАНИЕ", "ЕД.ИЗМ.", "НОРМА", "РАСХОД", "ЦЕНА", "СУММА"}, parent),
      m_check(check)
{
}

void LoadModel::reload()
{
    beginResetModel();
    endResetModel();
}

int LoadModel::rowCount(const QModelIndex &parent) const
{
    // Flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_check.mtbLoad().size());
}

QVariant LoadModel::data(const QModelIndex &index, int role) const
{
    // The loaded sheet has no fonts or colours. Every role but display and edit is empty, and
    // those two give the same value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const LoadRow &row = m_check.mtbLoad()[size_t(index.row())];
    // index.column() picks a field straight from this array, so the array must keep the eight
    // headings' order and length.
    const QString *fields[] = {&row.NUM,     &row.KODE,   &row.NAME,  &row.GAUGE,
                               &row.NORMA_R, &row.RASHOD, &row.PRICE, &row.SUMMA};
    // Every field is text, so cells look exactly as they were read, and EditRole gives text rather
    // than numbers.
    return *fields[index.column()];
}

CheckMathModel::CheckMathModel(const SmetaCheck &check, QObject *parent)
    : TitledTableModel({"№", "ТИП", "ОПРЕД.", "ОБСНОВАНИЕ", "НАИМЕНОВАНИЕ", "ЕД.ИЗМ.", "НОРМА", "РАСХОД", "ЦЕНА",
                        "СУММА", "ПРОВЕРКА", "РАЗНИЦА"},
                       parent),
      m_check(check)
{
}

void CheckMathModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Totals are added in Money and formatted once. An empty table gives three zero amounts.
QHash<int, QString> CheckMathModel::footerTexts() const
{
    Money summa, check, differ;
    for (const CheckMathRow &line : m_check.mtbCheckMath()) {
        summa += line.SUMMA;
        check += line.SUMMA_CHECK;
        differ += line.SUMMA_DIFFER;
    }
    return {{SUMMA, amountText(summa)}, {SUMMA_CHECK, amountText(check)}, {SUMMA_DIFFER, amountText(differ)}};
}

int CheckMathModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_check.mtbCheckMath().size());
}

QVariant CheckMathModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CheckMathRow &line = m_check.mtbCheckMath()[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::FontRole:
        // Only rate lines get a font; other lines keep the view's default.
        return line.TIP == u"1" ? QVariant(rowFont(true)) : QVariant();
    case Qt::BackgroundRole:
        return column == SUMMA_DIFFER ? QVariant(QColor(Qt::lightGray)) : QVariant();
    case Qt::ForegroundRole:
        // Only a nonzero difference is red, on top of the column's grey background.
        return column == SUMMA_DIFFER && line.SUMMA_DIFFER != Money() ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::TextAlignmentRole:
        // Columns from NORMA_R onward are numeric, so the enum order decides the right-aligned
        // ones.
        return column >= NORMA_R ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    default:
        return {};
    }
    switch (column) {
    case NUM:
        return line.NUM;
    case TIP:
        return line.TIP;
    case KODV:
        // KODV is exported as a number and shown as plain, ungrouped digits.
        return role == Qt::EditRole ? QVariant(double(line.KODV)) : QVariant(QString::number(line.KODV));
    case KODE:
        return line.KODE;
    case NAME:
        return line.NAME;
    case GAUGE:
        return line.GAUGE;
    case NORMA_R:
        return quantity(line.NORMA_R, role);
    case RASHOD:
        return quantity(line.RASHOD, role);
    case PRICE:
        return money(line.PRICE, role);
    case SUMMA:
        return money(line.SUMMA, role);
    case SUMMA_CHECK:
        return money(line.SUMMA_CHECK, role);
    default:
        return money(line.SUMMA_DIFFER, role);
    }
}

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
    beginResetModel();
    endResetModel();
}

int CheckBaseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_check.mtbCheckBase().size());
}

QVariant CheckBaseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CheckBaseRow &row = m_check.mtbCheckBase()[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::FontRole:
        // Unlike the formula grid, every line gets a font here: bold for rate lines, one point
        // smaller otherwise.
        return rowFont(row.TIP == u"1");
    case Qt::BackgroundRole:
        // Light red marks lines not found in the base; light green marks base lines absent from
        // the estimate.
        if (row.KOD_OK == CheckBaseRow::NotInBase || row.KOD_OK == CheckBaseRow::NotInBaseRate)
            return colour(kLightRed);
        if (row.KOD_OK == CheckBaseRow::MissingInEstimate)
            return colour(kLightGreen);
        return {};
    case Qt::ForegroundRole:
        return row.KOD_NORM == CheckBaseRow::NormDiffers ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    default:
        return {};
    }
    const bool estimate = row.hasEstimateSide();
    // Base figures are blank only for NotCompared and NotInBase, so NotInBaseRate lines still show
    // them.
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
        return estimate ? quantity(row.NORMA_R, role) : QVariant();
    case RASHOD:
        return estimate ? quantity(row.RASHOD, role) : QVariant();
    case BASE_KODE:
        return row.BASE_KODE;
    case BASE_NAME:
        return row.BASE_NAME;
    case BASE_GAUGE:
        return row.BASE_GAUGE_NAME;
    case BASE_NORMA_R:
        return base ? quantity(row.BASE_NORMA_R, role) : QVariant();
    case BASE_RASHOD:
        return base ? quantity(row.BASE_RASHOD, role) : QVariant();
    case KOD_OK:
        // A code of 0 shows as a blank cell; the default branch does the same for KOD_NORM.
        return row.KOD_OK == 0 ? QVariant() : QVariant(row.KOD_OK);
    default:
        return row.KOD_NORM == 0 ? QVariant() : QVariant(row.KOD_NORM);
    }
}

} // namespace verdix
