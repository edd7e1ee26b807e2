#pragma once

#include "common/money/Money.h"

#include <QString>

// The text forms of the figures the printed forms show, with the regional decimal separator.

// Money as Currency in general format: shortest text, at most four decimals, no grouping.
QString MoneyText(Money value);
// A share or a quantity computed in floating point: rounded to four decimals, then as money.
QString ShareText(double value);
// A computed quantity or a coefficient: the shortest general floating-point text ("2,5").
QString FloatText(double value);

// The share of `part` in `whole`; 0 when the whole is 0.
double ShareOf(Money part, Money whole);
// Rounded to whole units, a half to the even neighbour (the amount to pay in words).
Money RoundToWhole(Money value);
