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

// The shortest plain text of x with the current decimal separator; in fixed
// notation with 6 decimals where the plain text would need an exponent.
QString KolToText(double x);
