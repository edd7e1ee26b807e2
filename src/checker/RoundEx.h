#pragma once

#include "common/money/Money.h"

// The rounding of recomputed amounts: with "Округлять итоги" (roundSumma) to a
// whole number, ties to even; otherwise to two decimals, halves away from zero.
Money RoundEx(Money amount, bool roundSumma);

// A price times a quantity as money: the exact product rounded to the nearest
// ten-thousandth, ties to even. The quantity is taken at its shortest decimal
// form, the number the estimate shows (1,005, not the binary value just below).
// Throws std::overflow_error for a product beyond the range of money.
Money PriceTimes(Money price, double quantity);
