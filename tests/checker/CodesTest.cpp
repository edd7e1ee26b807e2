/*
 * Tests the code helpers used by the checks. CodeClass sorts codes into numbered classes,
 * NormalizeRateCode and NormalizeResourceCode bring codes to a base form, and RoundEx and
 * PriceTimes round Money amounts. Each test is a table of inputs and expected outputs. Money is
 * built from its smallest units, where 10000 units is 1 and 100 units is 0,01.
 */
#include "checker/CodeClass.h"
#include "checker/NormCodes.h"
#include "checker/RoundEx.h"
#include "common/money/RoundFun.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace verdix {

TEST(CodeClass, TellsRatesMaterialsAndUnitRatesApart)
{
    // Classes seen here: 0 for empty or blank codes, 1 for rate letters, 6 for codes starting with
    // У, and 19 for material codes and for plain digit codes.
    const struct
    {
        const char16_t *code;
        int cls;
    } cases[] = {
        {u"", 0},
        {u"   ", 0},
        {u"Е1-1-1", 1},        // Cyrillic Е
        {u"e1-1-1", 1},        // Latin e
        {u"Ц2-3", 1},
        {u"С310-1-1", 1},      // Cyrillic capital С: a rate letter whatever follows
        {u"C310-1-1", 19},     // Latin C before 310: a material
        {u"с310-2-5", 19},     // Cyrillic small с
        {u"c 310-1-1", 19},    // blanks inside are ignored
        {u"C311-1-1", 1},
        {u"У5-1", 6},
        {u"у5-1", 6},
        {u"101-0001", 19},
        {u"ТССЦ-101", 19},
    };
    // The code is streamed with each failure so the failing row is named.
    for (const auto &c : cases)
        EXPECT_EQ(CodeClass(QString::fromUtf16(c.code)), c.cls) << QString::fromUtf16(c.code).toStdString();
}

TEST(NormalizeRateCode, GivesTheBaseForm)
{
    // Each dash part loses its leading zeros and any letters after its digits, and an all-zero
    // part keeps one zero. Blanks, line breaks and parts past the fourth go. The leading Cyrillic
    // Е becomes Latin E, while У stays as it is.
    const struct
    {
        const char16_t *code;
        const char16_t *normalized;
    } cases[] = {
        {u"Е01-02-003-04", u"E1-2-3-4"},
        {u"Е10-01-012", u"E10-1-12"},
        {u"Е1-1-1а-5", u"E1-1-1-5"},
        {u"Е1-1-1-5-7", u"E1-1-1-5"},   // parts after the fourth are dropped
        {u"E 1-01\r\n-1", u"E1-1-1"},   // blanks and line breaks removed
        {u"Е1--2", u"E1-2"},            // an empty part adds nothing
        {u"Е1-000", u"E1-0"},
        {u"Е01 ", u"Е01 "},             // without "-": unchanged
        {u"У05-1", u"У5-1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeRateCode(QString::fromUtf16(c.code)), QString::fromUtf16(c.normalized))
            << QString::fromUtf16(c.code).toStdString();
}

TEST(NormalizeRateCode, PartWithoutDigitsIsAnError)
{
    // Both "а1" and "б" throw CodePartError, while "1а" in the table above reads as 1.
    EXPECT_THROW(NormalizeRateCode(QStringLiteral("Е1-а1-1")), CodePartError);
    EXPECT_THROW(NormalizeRateCode(QStringLiteral("Е1-1-1-б")), CodePartError);
    // A fifth part is dropped unread.
    EXPECT_EQ(NormalizeRateCode(QStringLiteral("Е1-1-1-1-б")), QStringLiteral("E1-1-1-1"));
}

TEST(NormalizeResourceCode, PadsTheFirstWordToSixDigits)
{
    // The first word is left-padded with zeros to six characters.
    EXPECT_EQ(NormalizeResourceCode(QStringLiteral("21950")), QStringLiteral("021950"));
    // Leading blanks are dropped and everything after the first word is cut.
    EXPECT_EQ(NormalizeResourceCode(QStringLiteral(" 21950 прим.\r\n")), QStringLiteral("021950"));
    // A longer word keeps its last six digits, so the leading 1 is lost.
    EXPECT_EQ(NormalizeResourceCode(QStringLiteral("1234567")), QStringLiteral("234567"));
    // An empty code gives six zeros.
    EXPECT_EQ(NormalizeResourceCode(QStringLiteral("")), QStringLiteral("000000"));
}

TEST(RoundEx, WholeNumbersTiesToEvenWhenTotalsAreRounded)
{
    // With totals rounded, a tie goes to the even whole: 2,5 to 2, 3,5 to 4 and -2,5 to -2. 2,51
    // is past the tie and goes to 3.
    EXPECT_EQ(RoundEx(Money::fromUnits(25000), true), Money::fromUnits(20000));
    EXPECT_EQ(RoundEx(Money::fromUnits(35000), true), Money::fromUnits(40000));
    EXPECT_EQ(RoundEx(Money::fromUnits(-25000), true), Money::fromUnits(-20000));
    EXPECT_EQ(RoundEx(Money::fromUnits(25100), true), Money::fromUnits(30000));
}

TEST(RoundEx, HundredthsHalfAwayFromZeroOtherwise)
{
    // Without totals rounded, amounts go to hundredths with ties away from zero: 0,125 to 0,13 and
    // -0,125 to -0,13, while 0,1249 goes down.
    EXPECT_EQ(RoundEx(Money::fromUnits(1250), false), Money::fromUnits(1300));
    EXPECT_EQ(RoundEx(Money::fromUnits(-1250), false), Money::fromUnits(-1300));
    EXPECT_EQ(RoundEx(Money::fromUnits(1249), false), Money::fromUnits(1200));
}

TEST(PriceTimes, TakesTheQuantityAsTheEstimateShowsIt)
{
    // 1,00495 is held just below its value: the binary product would give 1,0049.
    EXPECT_EQ(PriceTimes(Money::fromUnits(10000), 1.00495), Money::fromUnits(10050)); // a tie, to even
    // 1 x 1,00485 lies halfway between 1,0048 and 1,0049, and the tie goes to the even 1,0048.
    EXPECT_EQ(PriceTimes(Money::fromUnits(10000), 1.00485), Money::fromUnits(10048));
    EXPECT_EQ(PriceTimes(Money::fromUnits(2900), 150), Money::fromUnits(435000));
    // A negative price keeps its sign: -150 x 0,29 = -43,5.
    EXPECT_EQ(PriceTimes(Money::fromUnits(-1500000), 0.29), Money::fromUnits(-435000));
    // A product far below one unit comes out as zero rather than throwing.
    EXPECT_EQ(PriceTimes(Money::fromUnits(1), 1e-300), Money());
    // Products beyond the Money range throw std::overflow_error, whether from a huge quantity or
    // from a huge price.
    EXPECT_THROW(PriceTimes(Money::fromUnits(10000), 1e300), std::overflow_error);
    EXPECT_THROW(PriceTimes(Money::fromUnits(1000000000000000000), 1e6), std::overflow_error);
}

} // namespace verdix
