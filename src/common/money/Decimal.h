#pragma once

#include <QString>
#include <cstdint>

// An exact decimal: unscaled * 10^-scale (scale >= 0).
struct Decimal
{
    int64_t unscaled = 0;
    int scale = 0;

    double toDouble() const;
    // The value at another scale, rounded half away from zero when digits are dropped.
    int64_t rescaled(int newScale) const;
    QString toString(QChar separator = u'.') const;
};
