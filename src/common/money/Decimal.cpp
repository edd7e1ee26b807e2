#include "common/money/Decimal.h"

#include <cmath>
#include <cstdlib>

namespace {
int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

double Decimal::toDouble() const
{
    return static_cast<double>(unscaled) / static_cast<double>(pow10(scale));
}

int64_t Decimal::rescaled(int newScale) const
{
    if (newScale >= scale)
        return unscaled * pow10(newScale - scale);
    const int64_t div = pow10(scale - newScale);
    const int64_t q = unscaled / div;
    const int64_t r = unscaled % div;
    if (std::llabs(r) * 2 >= div)
        return unscaled < 0 ? q - 1 : q + 1;
    return q;
}

QString Decimal::toString(QChar separator) const
{
    const bool negative = unscaled < 0;
    QString digits = QString::number(negative ? -static_cast<unsigned long long>(unscaled)
                                              : static_cast<unsigned long long>(unscaled));
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, separator);
    }
    return negative ? u'-' + digits : digits;
}
