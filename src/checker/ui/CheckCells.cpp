#include "checker/ui/CheckCells.h"

#include "checker/SheetRows.h"
#include "common/RegionalFormat.h"

namespace verdix {

QColor cellColour(CheckColour c)
{
    return QColor(c.red, c.green, c.blue);
}

QFont rowFont(bool rate)
{
    QFont font;
    if (rate)
        font.setBold(true);
    else
        font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

QVariant quantityCell(double x, int role)
{
    return role == Qt::EditRole ? QVariant(x) : QVariant(NumberForm(x));
}

// An amount grouped, with every decimal it has: a workbook's amount with four keeps
// them, so a difference the check reports is never shown as 0,00.
QString amountText(Money m)
{
    return RegionalFormat::current().amountToText(Decimal{m.units(), 4});
}

QVariant moneyCell(Money m, int role)
{
    return role == Qt::EditRole ? QVariant(m.toDouble()) : QVariant(amountText(m));
}

} // namespace verdix
