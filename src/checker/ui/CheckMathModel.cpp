/*
 * Shows the formula-check table mtbCheckMath as a read-only Qt table and totals its amounts for
 * the grid footer. data() reads the row live on each call, reload() resets views after a check,
 * and footerTexts() recomputes the three sums whenever it is asked. Quantities and amounts reach
 * the view as doubles under EditRole and as formatted text otherwise, through the shared cell
 * helpers.
 */
#include "checker/ui/CheckMathModel.h"

#include "checker/SmetaCheck.h"
#include "checker/ui/CheckCells.h"

namespace verdix {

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

QHash<int, QString> CheckMathModel::footerTexts() const
{
    // Sums are kept in Money rather than double and are formatted once at the end. An empty table
    // gives three zero amounts.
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
        // Only rate lines get a font. Other lines keep the view's default size, unlike the base
        // grid, which shrinks them.
        return line.TIP == u"1" ? QVariant(rowFont(true)) : QVariant();
    case Qt::BackgroundRole:
        return column == SUMMA_DIFFER ? QVariant(QColor(Qt::lightGray)) : QVariant();
    case Qt::ForegroundRole:
        // A zero difference keeps the default text colour on the grey column; any other value is
        // red.
        return column == SUMMA_DIFFER && line.SUMMA_DIFFER != Money() ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::TextAlignmentRole:
        // NORMA_R and every column after it are numeric, so the enum order decides which columns
        // are right-aligned.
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
        // KODV goes to a workbook as a number and is shown as plain digits without grouping.
        return role == Qt::EditRole ? QVariant(double(line.KODV)) : QVariant(QString::number(line.KODV));
    case KODE:
        return line.KODE;
    case NAME:
        return line.NAME;
    case GAUGE:
        return line.GAUGE;
    case NORMA_R:
        return quantityCell(line.NORMA_R, role);
    case RASHOD:
        return quantityCell(line.RASHOD, role);
    case PRICE:
        return moneyCell(line.PRICE, role);
    case SUMMA:
        return moneyCell(line.SUMMA, role);
    case SUMMA_CHECK:
        return moneyCell(line.SUMMA_CHECK, role);
    default:
        // Only SUMMA_DIFFER falls through to here.
        return moneyCell(line.SUMMA_DIFFER, role);
    }
}

} // namespace verdix
