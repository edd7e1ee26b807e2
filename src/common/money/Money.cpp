/*
 * Implements an amount held as a whole count of ten-thousandths (Scale 4), and checks every
 * conversion and arithmetic step for int64 overflow, throwing std::overflow_error. Exact products
 * are formed in 128-bit integers and then rounded: half away from zero for decimals and scaled
 * text, ties to even for double factors, and either rule in times(). Text is parsed with the
 * current regional decimal separator, and every failure, including overflow, yields an empty
 * optional.
 */
#include "common/money/Money.h"

#include "common/RegionalFormat.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr int Scale = 4;

[[noreturn]] void overflow()
{
    throw std::overflow_error("money amount out of range");
}

int64_t checkedRange(__int128 value)
{
    if (value > std::numeric_limits<int64_t>::max() || value < std::numeric_limits<int64_t>::min())
        overflow();
    return static_cast<int64_t>(value);
}

// value / 2^shift rounded to the nearest integer, ties to even.
__int128 shiftRoundedToEven(__int128 value, int shift)
{
    const __int128 quotient = value >> shift; // floor, also for negative values
    const __int128 remainder = value - quotient * (__int128(1) << shift);
    const __int128 half = __int128(1) << (shift - 1);
    // shift must be at least 1. For -5 shifted by 1: quotient -3, remainder 1 equals half and the
    // quotient is odd, so the result is -2, the even neighbour of -2.5.
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// Scales of 4 or more round half away from zero through rescaled. Smaller scales are multiplied up
// with a check, so {125, 1} (12.5) becomes 125000 units.
Money Money::fromDecimal(const Decimal &value)
{
    if (value.scale >= Scale)
        return Money(Decimal{value.unscaled, value.scale}.rescaled(Scale));
    int64_t units = value.unscaled;
    for (int s = value.scale; s < Scale; ++s)
        if (__builtin_mul_overflow(units, int64_t(10), &units))
            overflow();
    return Money(units);
}

Money Money::fromDouble(double value)
{
    return Money(UnitsPerOne) * value;
}

// Accepts an optional sign, digits with at most one regional separator, at most 18 fraction digits
// and an optional exponent. With a ',' separator, "-1,5E2" reads as {-15, 1} with exponent 2, and
// fromScaled(-15, -1) gives -1500000 units, which is -150.
std::optional<Money> Money::fromText(const QString &text)
{
    const QString t = text.trimmed();
    const QChar separator = RegionalFormat::current().decimalSeparator();
    qsizetype i = 0;
    // A sign counts only at the start; a second separator is a non-digit and rejects the text.
    const bool negative = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    Decimal decimal;
    bool anyDigit = false;
    bool afterSeparator = false;
    for (; i < t.size() && t[i] != u'E' && t[i] != u'e'; ++i) {
        const QChar c = t[i];
        if (c == separator && !afterSeparator) {
            afterSeparator = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        if (__builtin_mul_overflow(decimal.unscaled, int64_t(10), &decimal.unscaled)
            || __builtin_add_overflow(decimal.unscaled, int64_t(c.unicode() - u'0'), &decimal.unscaled))
            return std::nullopt;
        if (afterSeparator && ++decimal.scale > 18)
            return std::nullopt;
    }
    if (!anyDigit)
        return std::nullopt;
    if (negative)
        decimal.unscaled = -decimal.unscaled;
    // Spreadsheets write very small and very large numbers with an exponent ("5E-5").
    int exponent = 0;
    if (i < t.size()) {
        bool ok = false;
        exponent = t.mid(i + 1).toInt(&ok);
        const QChar first = i + 1 < t.size() ? t[i + 1] : QChar();
        // An empty exponent ("5E") fails, and so does one whose first character is not a digit or
        // sign; "5E-5" passes.
        if (!ok || !(first.isDigit() || first == u'-' || first == u'+'))
            return std::nullopt;
    }
    try {
        if (exponent == 0)
            return fromDecimal(decimal);
        return fromScaled(decimal.unscaled, int64_t(decimal.scale) - exponent);
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

// shift counts the powers of ten that turn unscaled into ten-thousandths. For 5 at scale 5
// (0.00005): shift -1, quotient 0, remainder 5, twice 10 >= 10, so 1 unit.
Money Money::fromScaled(int64_t unscaled, int64_t scale)
{
    // unscaled * 10^-scale in ten-thousandths, rounded half away from zero as fromDecimal does.
    const int64_t shift = Scale - scale;
    // 10^38 is the largest power used; past it the amount is far below half a unit.
    if (unscaled == 0 || shift < -38)
        return Money();
    // Any nonzero value times 10^19 or more exceeds int64.
    if (shift > 18)
        overflow();
    __int128 power = 1;
    for (int64_t n = shift < 0 ? -shift : shift; n > 0; --n)
        power *= 10;
    if (shift >= 0)
        return Money(checkedRange(__int128(unscaled) * power));
    const __int128 quotient = unscaled / power;
    const __int128 remainder = unscaled % power;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    return Money(checkedRange(twice >= power ? quotient + (unscaled < 0 ? -1 : 1) : quotient));
}

Decimal Money::toDecimal() const
{
    // Rounds to cents: 12345 units (1.2345) become {123, 2}.
    return Decimal{Decimal{m_units, Scale}.rescaled(2), 2};
}

double Money::toDouble() const
{
    return static_cast<double>(m_units) / static_cast<double>(UnitsPerOne);
}

// Trailing zeros and a bare separator are dropped, so 150000 units print as 15 and 12500 as 1,25
// with a comma separator; zero prints as 0.
QString Money::toText() const
{
    QString text = Decimal{m_units, Scale}.toString(RegionalFormat::current().decimalSeparator());
    while (text.endsWith(u'0'))
        text.chop(1);
    if (!text.back().isDigit())
        text.chop(1); // nothing left after the separator
    return text;
}

Money Money::operator-() const
{
    // The minimum int64 has no positive counterpart.
    if (m_units == std::numeric_limits<int64_t>::min())
        overflow();
    return Money(-m_units);
}

Money &Money::operator+=(Money other)
{
    if (__builtin_add_overflow(m_units, other.m_units, &m_units))
        overflow();
    return *this;
}

Money &Money::operator-=(Money other)
{
    if (__builtin_sub_overflow(m_units, other.m_units, &m_units))
        overflow();
    return *this;
}

Money Money::operator*(double quantity) const
{
    if (!std::isfinite(quantity))
        overflow();
    // quantity = mantissa * 2^exponent with a 53-bit integer mantissa, both exact.
    int exponent = 0;
    const double fraction = std::frexp(quantity, &exponent);
    // frexp gives a fraction in [0.5, 1), and scaling it by 2^53 makes it an exact integer; 0.75
    // becomes 0.75*2^53 with exponent 0-53.
    const auto mantissa = static_cast<int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const __int128 product = __int128(m_units) * mantissa; // below 2^116 in size
    if (product == 0)
        return Money();
    if (exponent >= 0) {
        if (exponent > 63)
            overflow();
        // Any nonzero product shifted left by more than 63 bits overflows. Checking the product
        // first keeps the shifted value inside 128 bits.
        return Money(checkedRange(checkedRange(product) * (__int128(1) << exponent)));
    }
    if (-exponent >= 120)
        return Money(); // below a sixteenth of a unit: rounds to zero
    return Money(checkedRange(shiftRoundedToEven(product, -exponent)));
}

// 1 (10000 units) times {333, 3} to 2 decimals: product 3330000 at 7 decimals, drop 5, whole 33,
// rest 30000 below half, so 0.33, which is 3300 units.
Money Money::times(const Decimal &factor, int decimals, Halves halves) const
{
    // units * factor has 4 + factor.scale decimals; both are below 2^63, so it fits.
    const __int128 product = __int128(m_units) * factor.unscaled;
    const int drop = Scale + factor.scale - decimals;
    if (drop > 38) // the product is below 10^38: less than a hundredth of a step
        return Money();
    const __int128 step = power10(drop);
    __int128 whole = product / step;
    const __int128 rest = product % step;
    const __int128 restSize = rest < 0 ? -rest : rest;
    const __int128 toNext = step - restSize;
    // Under Halves::AwayFromZero a tie moves away from zero; otherwise it goes to the even
    // neighbour.
    if (restSize > toNext || (restSize == toNext && (halves == Halves::AwayFromZero || (whole & 1) != 0)))
        whole += product < 0 ? -1 : 1;
    return Money(checkedRange(whole * power10(Scale - decimals)));
}
