#pragma once

#include "common/money/Money.h"

namespace verdix {

// The rounding of recomputed amounts: with "Округлять итоги" (roundSumma) to a
// whole number, ties to even; otherwise to two decimals, halves away from zero.
Money RoundEx(Money amount, bool roundSumma);

} // namespace verdix
