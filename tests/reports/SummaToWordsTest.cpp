/*
 * Checks how SummaToWords and its helpers TriadToWords and FractionToText spell money amounts in
 * words. Amounts go in as ten-thousandths through Money::fromUnits. The two flags pick fraction
 * digits or words, and сум/тийин or dollars and cents.
 */
#include "reports/SummaToWords.h"
#include "common/AppError.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase
{
    int64_t units; // ten-thousandths
    // false spells a non-zero fraction in words, so 12100 gives 'двадцать одна тийин'; a zero
    // fraction stays '00'.
    bool digits;
    bool dollars;
    const char *text;
};

// Money counts ten-thousandths, so 10000 is one сум.
Money units(int64_t u)
{
    return Money::fromUnits(u);
}

} // namespace

TEST(SummaToWords, WritesEveryAmountOfTheTable)
{
    // Fractions are cut, not rounded: 100190 is 10,0190 and reads '01 тийин', while 5000 is 0,50.
    const WordsCase cases[] = {
        {0, true, false, "Ноль сум 00 тийин"},
        {5000, true, false, "Ноль сум 50 тийин"},
        {10000, true, false, "Один сум 00 тийин"},
        {20000, true, false, "Два сума 00 тийин"},
        {50000, true, false, "Пять сум 00 тийин"},
        {110000, true, false, "Одиннадцать сум 00 тийин"},
        {210000, true, false, "Двадцать один сум 00 тийин"},
        {220000, true, false, "Двадцать два сума 00 тийин"},
        {10000000, true, false, "Одна тысяча сум 00 тийин"},
        {20000000, true, false, "Две тысячи сум 00 тийин"},
        {50000000, true, false, "Пять тысяч сум 00 тийин"},
        {210000000, true, false, "Двадцать одна тысяча сум 00 тийин"},
        {10000000000, true, false, "Один миллион сум 00 тийин"},
        {10000000000000, true, false, "Один миллиард сум 00 тийин"},
        {20000000000000, true, false, "Два миллиарда сум 00 тийин"},
        {12345678900, true, false, "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь сум 89 тийин"},
        {100190, true, false, "Десять сум 01 тийин"},
        {10100, true, true, "Один доллар 01 цент США"},
        {31200, true, true, "Три доллара 12 центов США"},
        {0, true, true, "Ноль долларов 00 центов США"},
        {12100, false, false, "Один сум двадцать одна тийин"},
        {10000, false, false, "Один сум 00 тийин"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(SummaToWords(c.digits, c.dollars, units(c.units)), QString::fromUtf8(c.text)) << c.units;
}

TEST(SummaToWords, LargestAmountsAndTheEdgesOfTheRange)
{
    // 9999999999999999 is the largest size accepted; 10^16 of either sign throws AppError.
    EXPECT_EQ(SummaToWords(true, false, units(9999999999999999)),
              QStringLiteral("Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот "
                             "девяносто девять тысяч девятьсот девяносто девять сум 99 тийин"));
    EXPECT_EQ(SummaToWords(true, false, units(1120000000)), QStringLiteral("Сто двенадцать тысяч сум 00 тийин"));
    EXPECT_EQ(SummaToWords(true, true, units(30000000)), QStringLiteral("Три тысячи долларов 00 центов США"));
    EXPECT_THROW(SummaToWords(true, false, units(10000000000000000)), AppError);
    EXPECT_THROW(SummaToWords(true, false, units(-10000000000000000)), AppError);
}

TEST(SummaToWords, NegativeAmountIsMinusTheWordsOfItsSize)
{
    // -2505000 is -250,50. Below one тийин, as with -99, the amount reads as zero with no 'Минус'.
    EXPECT_EQ(SummaToWords(true, false, units(-2505000)), QStringLiteral("Минус двести пятьдесят сум 50 тийин"));
    EXPECT_EQ(SummaToWords(true, false, units(-10000)), QStringLiteral("Минус один сум 00 тийин"));
    EXPECT_EQ(SummaToWords(true, false, units(-5000)), QStringLiteral("Минус ноль сум 50 тийин"));
    EXPECT_EQ(SummaToWords(false, true, units(-21000000)), QStringLiteral("Минус две тысячи сто долларов 00 центов США"));
    EXPECT_EQ(SummaToWords(true, false, units(-99)), QStringLiteral("Ноль сум 00 тийин")); // below a тийин
    EXPECT_TRUE(SummaToWords(true, false, units(-9999999999999999))
                    .startsWith(QStringLiteral("Минус девятьсот девяносто девять миллиардов ")));
}

TEST(SummaToWords, TriadsAndHundredths)
{
    // The second argument picks the order word: 2 gives thousands, 3 millions, and 5 adds none. A
    // zero triad still gets 'тысяч', and a value over 999 yields nothing.
    EXPECT_EQ(TriadToWords(342, 2, false, false), QStringLiteral("триста сорок две тысячи "));
    EXPECT_EQ(TriadToWords(15, 3, false, false), QStringLiteral("пятнадцать миллионов "));
    EXPECT_EQ(TriadToWords(0, 2, false, false), QStringLiteral("тысяч "));
    EXPECT_EQ(TriadToWords(1, 5, false, false), QStringLiteral("один "));
    EXPECT_EQ(TriadToWords(1000, 1, false, false), QString());
    // Cents agree with the number: 21 цент, 43 цента, 12 центов. With digits off, 2 is spelled in
    // words, but 0 stays '00'.
    EXPECT_EQ(FractionToText(5, true, false), QStringLiteral("05 тийин"));
    EXPECT_EQ(FractionToText(21, true, true), QStringLiteral("21 цент США"));
    EXPECT_EQ(FractionToText(12, true, true), QStringLiteral("12 центов США"));
    EXPECT_EQ(FractionToText(43, true, true), QStringLiteral("43 цента США"));
    EXPECT_EQ(FractionToText(2, false, true), QStringLiteral("две цента США"));
    EXPECT_EQ(FractionToText(0, false, true), QStringLiteral("00 центов США"));
}
