#pragma once

#include "common/money/Money.h"

// The rounding of recomputed amounts: with "Округлять итоги" (roundSumma) to a
// whole number, ties to even; otherwise to two decimals, halves away from zero.
// r is taken in extended precision, as a price times a quantity is computed.
// Throws std::overflow_error for a value beyond the range of money.
Money RoundEx(long double r, bool roundSumma);

// A price times a quantity, unrounded.
long double PriceTimes(Money price, double quantity);
