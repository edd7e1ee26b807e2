#pragma once

#include "common/money/Decimal.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// An amount of money held exactly as a signed count of ten-thousandths.
// Stored money columns keep two decimals; in memory four are kept.
// Results that leave the 64-bit range throw std::overflow_error.
class Money
{
public:
    static constexpr int64_t UnitsPerOne = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { return Money(units); }
    // Rounded half away from zero where the value has more than four decimals.
    static Money fromDecimal(const Decimal &value);
    // The nearest ten-thousandth of the exact binary value, ties to even.
    static Money fromDouble(double value);
    // A number written with the current decimal separator (or none), an optional
    // sign and an optional exponent ("5E-5", "1,2e3"); std::nullopt for any other
    // text. Rounded half away from zero where it has more than four decimals.
    static std::optional<Money> fromText(const QString &text);

    constexpr int64_t units() const { return m_units; }
    // Two decimals, for a NUMERIC(18,2) column; rounded half away from zero.
    Decimal toDecimal() const;
    double toDouble() const;
    // Shortest plain text with the current decimal separator ("15,015", "20").
    QString toText() const;

    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // A price times a quantity, rounded to the nearest ten-thousandth, ties to even.
    // Computed on the exact binary value of the quantity, so nothing drifts.
    Money operator*(double quantity) const;

    // How a half is rounded.
    enum class Halves { ToEven, AwayFromZero };
    // The exact amount times factor, rounded once to `decimals` (0 to 4) decimals. A
    // surcharge or a recomputed amount is taken from this, not from a product already
    // rounded to ten-thousandths: rounding twice moves 0,04495 to 0,05.
    Money times(const Decimal &factor, int decimals, Halves halves) const;
    // The amount rounded to `decimals` (0 to 4) decimals.
    Money rounded(int decimals, Halves halves) const { return times(Decimal{1, 0}, decimals, halves); }

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(int64_t units) : m_units(units) {}
    static Money fromScaled(int64_t unscaled, int64_t scale);

    int64_t m_units = 0;
};
