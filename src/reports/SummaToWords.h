#pragma once

#include "common/money/Money.h"

#include <QString>

// A money amount in Russian words, for the invoice of act F3: сум and тийин, or US
// dollars and cents; the hundredths as two digits or in words. A negative amount is
// "Минус " and the words of its size. The range is -10^12 < amount < 10^12; an
// amount outside it throws AppError.
// (1234567.89 -> "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь сум 89 тийин")
QString SummaToWords(bool fractionDigits, bool dollars, Money amount);

// The words of n (0..999) and the unit of its scale: 1 the currency (with `fraction`,
// the hundredths), 2 thousands, 3 millions, 4 billions. Feminine numbers for
// thousands and hundredths. Empty for n outside 0..999.
QString TriadToWords(int n, int scale, bool fraction, bool dollars);

// The hundredths (0..99) with their unit: "05 тийин", or in words ("двадцать одна тийин").
QString FractionToText(int n, bool digits, bool dollars);
