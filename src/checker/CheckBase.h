#pragma once

#include "checker/CheckTables.h"

class TfmDMBaseNorm;
class UserInteraction;

namespace verdix {

// The check against the normative base: each rate of mtbCheckMath beside the base
// rate of its normalised code, each of its resources beside the base rate's
// resource of the same code, then the base rate's resources the estimate lacks;
// materials beside the base's material. The base must be connected with its units.
// A rate that cannot be compared is told as "Ошибка в позиции " and its code; the
// rows added so far stay and the walk goes on. Advances the progress per row.
CheckBaseTable CheckWithBase(const CheckMathTable &mtbCheckMath, const TfmDMBaseNorm &base, UserInteraction &ui);

// The text of the panel "Информация" for a row.
QString CheckInfoText(const CheckBaseRow &row);

} // namespace verdix
