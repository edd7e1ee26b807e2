#pragma once

#include "checker/CheckTables.h"

class UserInteraction;
namespace workbook {
class SheetGrid;
}

namespace verdix {

// The number form of a quantity: the shortest decimal text, six decimals where
// that would need an exponent.
QString NumberForm(double value);

// mtbLoad of a read sheet: its rows from the second on, columns 1 to 8 as NUM,
// KODE, NAME, GAUGE, NORMA_R, RASHOD, PRICE, SUMMA; a NORMA_R or RASHOD that
// reads as a number is put in its number form. Advances the progress per row.
LoadTable ReadLoadRows(const workbook::SheetGrid &grid, UserInteraction &ui);

} // namespace verdix
