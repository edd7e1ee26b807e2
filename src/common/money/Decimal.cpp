/*
 * Implements the exact decimal: built from a double through its shortest round-trip text,
 * converted back to double, rescaled with half-away-from-zero rounding, and formatted with a
 * chosen separator.
 */
#include "common/money/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {
// 10^n for n >= 0; a negative n gives 1.
int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

Decimal Decimal::fromDouble(double x)
{
    if (!std::isfinite(x))
        throw std::overflow_error("not a finite number");
    // Scientific form of the shortest round trip: "-1.005e+00", at most 17 digits.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
    if (error != std::errc())
        throw std::overflow_error("number out of range");
    const char *e = std::find(text, end, 'e');
    int64_t digits = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char *c = text; c != e; ++c) {
        if (*c == '.')
            afterPoint = true;
        else if (*c != '-') {
            digits = digits * 10 + (*c - '0');
            fractionDigits += afterPoint ? 1 : 0;
        }
    }
    int exponent = 0;
    // A leading '+' is skipped before from_chars; a '-' is parsed as part of the exponent.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    // For -1.005e+00: digits 1005, three fraction digits, exponent 0, so scale 3. For 1.5e+03:
    // scale 1-3 = -2, and the loop raises 15 to 1500 at scale 0.
    int scale = fractionDigits - exponent;
    for (; scale < 0; ++scale)
        if (__builtin_mul_overflow(digits, int64_t(10), &digits))
            throw std::overflow_error("number out of range");
    return Decimal{x < 0 ? -digits : digits, scale};
}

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
    // 125 at scale 2 rescaled to 1: q 12, r 5, div 10, and 5*2 >= 10, so 13; -125 gives -13.
    if (std::llabs(r) * 2 >= div)
        return unscaled < 0 ? q - 1 : q + 1;
    return q;
}

QString Decimal::toString(QChar separator) const
{
    const bool negative = unscaled < 0;
    // Negating through unsigned keeps the minimum int64 representable.
    QString digits = QString::number(negative ? -static_cast<unsigned long long>(unscaled)
                                              : static_cast<unsigned long long>(unscaled));
    if (scale > 0) {
        // Pads so a digit precedes the separator: 5 at scale 3 becomes 0005 and then 0.005.
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, separator);
    }
    return negative ? u'-' + digits : digits;
}
