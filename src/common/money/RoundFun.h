#pragma once

#include "common/money/Money.h"

#include <QString>

// Rounding of quantities and amounts, and the text of a quantity.

// x rounded half away from zero to `decimals` decimals. Runs in binary floating
// point: 20.005 is held just below the half and gives 20.0.
double RoundHalfUp(double x, int decimals);

// The value to store into a quantity column: 6 decimals, half away from zero.
double RoundKol(double x);

// x rounded half away from zero to 2 decimals, as money.
Money RoundMoney(double x);

// A price times a quantity as money: the exact product rounded to the nearest
// ten-thousandth, ties to even. The quantity is taken at its shortest decimal
// form, the number the estimate shows (1,005, not the binary value just below).
// Throws std::overflow_error for a product beyond the range of money.
Money PriceTimes(Money price, double quantity);

// The amount of an estimate line as the checker recomputes it: PriceTimes,
// then two decimals, halves away from zero.
Money LineAmount(Money price, double quantity);

// The shortest plain text of x with the current decimal separator; in fixed
// notation with 6 decimals where the plain text would need an exponent.
QString KolToText(double x);
