#pragma once

#include <QString>
#include <cstdint>

// An exact decimal: unscaled * 10^-scale (scale >= 0).
struct Decimal
{
    int64_t unscaled = 0;
    int scale = 0;

    // The shortest decimal that reads back as x: for a number that came from text
    // (1,005) the value typed, not the binary one just below it. Throws
    // std::overflow_error for a value of more than 18 digits before the point.
    static Decimal fromDouble(double x);

    double toDouble() const;
    // The value at another scale, rounded half away from zero when digits are dropped.
    int64_t rescaled(int newScale) const;
    QString toString(QChar separator = u'.') const;
};
