#pragma once

#include "checker/CheckColours.h"
#include "common/money/Money.h"

#include <QColor>
#include <QFont>
#include <QVariant>

namespace verdix {

// What the check grids put in their cells: a colour of the checks, a line's font (rate
// lines bold), a quantity and an amount (a double for EditRole, the shown text otherwise).
QColor cellColour(CheckColour c);
QFont rowFont(bool rate);
QVariant quantityCell(double x, int role);
// An amount grouped, with every decimal it has: a workbook's amount with four keeps
// them, so a difference the check reports is never shown as 0,00.
QString amountText(Money m);
QVariant moneyCell(Money m, int role);

} // namespace verdix
