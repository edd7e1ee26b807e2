/*
 * Checks Money, which holds a signed 64-bit count of ten-thousandths. It is tested for
 * multiplication by a quantity, for conversion to and from Decimal, double and text, for
 * arithmetic and comparison, and for the rounding of the times and rounded calls. Each product or
 * conversion is rounded once from the exact value. Every result outside the int64 range throws
 * std::overflow_error. Text follows the regional separator set by ScopedRegionalFormat.
 */
#include "ScopedRegionalFormat.h"
#include "common/money/Money.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

struct ProductCase
{
    // Price in ten-thousandths, so 10001 is 1.0001.
    int64_t priceUnits;
    double quantity;
    // Expected product, also in ten-thousandths.
    int64_t expectedUnits;
};

} // namespace

TEST(Money, PriceTimesQuantityRoundsExactlyTiesToEven)
{
    const ProductCase cases[] = {
        {10001, 0.5, 5000},   // 0.50005: tie, down to even
        {10003, 0.5, 5002},   // 0.50015: tie, up to even
        {1, 0.5, 0},
        {3, 0.5, 2},
        {1, 1.5, 2},
        {1, 2.5, 2},
        {-1, 0.5, 0},
        {-3, 0.5, -2},
        {100100, 1.5, 150150}, // 10.01 x 1.5 = 15.015, four decimals kept
        {10005, 0.1, 1001},    // 0.1 is held just above a tenth: not a tie
        {5, 0.3, 1},           // 0.3 is held just below: 1.4999.. units
        {1234567891234, 3.0, 3703703673702},
        {1234567891234, 0.25, 308641972808}, // 308641972808.5: tie, even
        {7, 0.0, 0},
        {7, -2.0, -14},
        {1, 1e-300, 0},
    };
    for (const ProductCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.priceUnits << " x " << c.quantity);
        // The exact product of the units and the binary double is rounded to whole units, with
        // ties going to the even unit. For example, 10001 x 0.5 is 5000.5 units, which becomes
        // 5000.
        EXPECT_EQ((Money::fromUnits(c.priceUnits) * c.quantity).units(), c.expectedUnits);
    }
}

TEST(Money, ConvertsFromAndToDecimalAndDouble)
{
    // A Decimal is rescaled to four places: 12.34 becomes 123400 units.
    EXPECT_EQ(Money::fromDecimal({1234, 2}).units(), 123400);
    EXPECT_EQ(Money::fromDecimal({15015, 3}).units(), 150150);
    EXPECT_EQ(Money::fromDecimal({7, 0}).units(), 70000);
    // 1.23455 is 12345.5 units, and the half goes away from zero to 12346.
    EXPECT_EQ(Money::fromDecimal({123455, 5}).units(), 12346); // half away from zero
    EXPECT_EQ(Money::fromDecimal({-123455, 5}).units(), -12346);

    // toDecimal keeps two places: 15.015 becomes 15.02 and -15.015 becomes -15.02, while 15.0149
    // becomes 15.01.
    const Decimal stored = Money::fromUnits(150150).toDecimal();
    EXPECT_EQ(stored.unscaled, 1502);
    EXPECT_EQ(stored.scale, 2);
    EXPECT_EQ(Money::fromUnits(-150150).toDecimal().unscaled, -1502);
    EXPECT_EQ(Money::fromUnits(150149).toDecimal().unscaled, 1501);

    EXPECT_EQ(Money::fromDouble(15.015).units(), 150150);
    EXPECT_EQ(Money::fromDouble(-0.1).units(), -1000);
    EXPECT_EQ(Money::fromDouble(0.00005).units(), 1); // held just above the half
    EXPECT_DOUBLE_EQ(Money::fromUnits(150150).toDouble(), 15.015);
}

TEST(Money, TextUsesTheCurrentSeparator)
{
    ScopedRegionalFormat comma(u',');
    // Text drops trailing zeros, and the fraction goes entirely when it is zero.
    EXPECT_EQ(Money::fromUnits(150150).toText(), "15,015");
    EXPECT_EQ(Money::fromUnits(200000).toText(), "20");
    EXPECT_EQ(Money::fromUnits(-5000).toText(), "-0,5");
    EXPECT_EQ(Money::fromUnits(0).toText(), "0");

    const std::pair<QString, std::optional<int64_t>> texts[] = {
        {"15,015", 150150}, {" -0,5 ", -5000}, {"+7", 70000}, {",5", 5000}, {"1,23456", 12346},
        {"15.015", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"1,2,3", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"0,0000000000000000000001", std::nullopt},
        // with an exponent, as spreadsheets write small and large numbers
        {"1e5", 1000000000}, {"5E-5", 1}, {"-5E-5", -1}, {"4E-5", 0}, {"1,5E-4", 2}, {"1,2e3", 12000000},
        {"5E+2", 5000000}, {"1E-40", 0}, {"1E30", std::nullopt}, {"1E", std::nullopt}, {"E5", std::nullopt},
        {"1E5,5", std::nullopt}, {"1E 5", std::nullopt},
    };
    for (const auto &[text, expected] : texts) {
        SCOPED_TRACE(qPrintable(text));
        const std::optional<Money> m = Money::fromText(text);
        ASSERT_EQ(m.has_value(), expected.has_value());
        if (m) {
            EXPECT_EQ(m->units(), *expected);
        }
    }

    ScopedRegionalFormat point(u'.');
    // With a point as the separator, text is written and read with the point.
    EXPECT_EQ(Money::fromUnits(150150).toText(), "15.015");
    EXPECT_EQ(Money::fromText("15.015")->units(), 150150);
}

TEST(Money, AddsComparesAndRefusesOverflow)
{
    const Money a = Money::fromUnits(150150);
    const Money b = Money::fromUnits(-50);
    EXPECT_EQ((a + b).units(), 150100);
    EXPECT_EQ((a - b).units(), 150200);
    EXPECT_EQ((-a).units(), -150150);
    EXPECT_LT(b, a);
    EXPECT_EQ(a, Money::fromDecimal({15015, 3}));
    EXPECT_EQ(Money(), Money::fromUnits(0));

    const Money max = Money::fromUnits(std::numeric_limits<int64_t>::max());
    EXPECT_THROW(max + Money::fromUnits(1), std::overflow_error);
    // -max - 1 is the lowest int64, so subtracting 2 goes past it.
    EXPECT_THROW(-max - Money::fromUnits(2), std::overflow_error);
    EXPECT_THROW(a * 1e20, std::overflow_error);
    EXPECT_THROW(a * std::nan(""), std::overflow_error);
    EXPECT_THROW(Money::fromDouble(1e300), std::overflow_error);
    // Rescaling from two places to four multiplies by 100, which overflows.
    EXPECT_THROW(Money::fromDecimal({std::numeric_limits<int64_t>::max(), 2}), std::overflow_error);
}

TEST(Decimal, FromDoubleIsTheShortestDecimalThatReadsBack)
{
    const std::pair<double, Decimal> cases[] = {
        {1.005, {1005, 3}}, {-0.29, {-29, 2}}, {150.0, {150, 0}}, {1e18, {1000000000000000000, 0}},
        {0.0, {0, 0}},      {1e-300, {1, 300}}, {0.1 + 0.2, {30000000000000004, 17}},
    };
    for (const auto &[x, expected] : cases) {
        SCOPED_TRACE(testing::Message() << x);
        const Decimal d = Decimal::fromDouble(x);
        EXPECT_EQ(d.unscaled, expected.unscaled);
        EXPECT_EQ(d.scale, expected.scale);
    }
    // 1e19 needs an unscaled value above the int64 maximum of about 9.22e18.
    EXPECT_THROW(Decimal::fromDouble(1e19), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(std::nan("")), std::overflow_error);
}

TEST(Money, TimesRoundsTheExactProductOnce)
{
    using H = Money::Halves;
    const Money m899 = Money::fromUnits(89900);
    // 0,5 % of 8,99 is 0,04495: 0,04 at once, where rounding to 0,0450 first gives 0,05.
    EXPECT_EQ(m899.times({5, 3}, 2, H::AwayFromZero), Money::fromUnits(400));
    // At four places the product is 449.5 ten-thousandths, and the tie goes to the even 450.
    EXPECT_EQ(m899.times({5, 3}, 4, H::ToEven), Money::fromUnits(450));
    EXPECT_EQ(Money::fromUnits(-89900).times({5, 3}, 2, H::AwayFromZero), Money::fromUnits(-400));
    // Halves: 0,125 and 2,5.
    EXPECT_EQ(Money::fromUnits(1250).rounded(2, H::AwayFromZero), Money::fromUnits(1300));
    EXPECT_EQ(Money::fromUnits(-1250).rounded(2, H::AwayFromZero), Money::fromUnits(-1300));
    EXPECT_EQ(Money::fromUnits(1250).rounded(2, H::ToEven), Money::fromUnits(1200));
    EXPECT_EQ(Money::fromUnits(25000).rounded(0, H::ToEven), Money::fromUnits(20000));
    EXPECT_EQ(Money::fromUnits(-35000).rounded(0, H::ToEven), Money::fromUnits(-40000));
    const Money max = Money::fromUnits(std::numeric_limits<int64_t>::max());
    // max.times({1, 30}) multiplies by 1e-30, which makes zero. Doubling max has no room, and
    // neither does rounding max to a whole number: 922337203685477.5807 would round up past the
    // range.
    EXPECT_EQ(max.times({1, 0}, 4, H::ToEven), max);
    EXPECT_EQ(max.times({1, 30}, 2, H::ToEven), Money());
    EXPECT_THROW(max.times({2, 0}, 4, H::ToEven), std::overflow_error);
    EXPECT_THROW(max.rounded(0, H::ToEven), std::overflow_error);
}
