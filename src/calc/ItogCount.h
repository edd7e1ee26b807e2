#pragma once

#include "calc/TypesPTO.h"

namespace db {
class Connection;
}
class UserInteraction;

// The recounts of the stored totals from the lines and resources ("Расчет итога" of a
// month, "Расчитать смету" of an estimate). Every row of the act or estimate is cleared
// first, whichever section key it carries, so that a second recount gives the same figures.
// The whole rows add every line's cost with its own surcharges; a section (opened by a "Z"
// line, keyed by that line's section key) adds the lines up to the next "Z" line with
// another key, its surcharges computed once on its sums.

// Returns the number of lines counted.
int CountAktMonth(db::Connection &work, int kodAkt, const IDataType &koof, UserInteraction &ui);
int CountSmeta(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui);
