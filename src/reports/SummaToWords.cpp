/*
 * Spells a money amount in Russian words by splitting it into groups of three digits. SummaToWords
 * peels off billions, millions, thousands and whole units. TriadToWords writes each group with its
 * unit word in the grammatical form that the group's last digits call for. FractionToText adds the
 * hundredths, as digits or as words.
 */
#include "reports/SummaToWords.h"

#include "common/AppError.h"

#include <array>

namespace {

using Words = std::array<const char *, 10>;

constexpr Words UnitsMasculine = {"",      "один ",  "два ",  "три ",    "четыре ",
                                  "пять ", "шесть ", "семь ", "восемь ", "девять "};
constexpr Words UnitsFeminine = {"",      "одна ",  "две ",  "три ",    "четыре ",
                                 "пять ", "шесть ", "семь ", "восемь ", "девять "};
constexpr Words Teens = {"десять ",     "одиннадцать ", "двенадцать ", "тринадцать ",   "четырнадцать ",
                         "пятнадцать ", "шестнадцать ", "семнадцать ", "восемнадцать ", "девятнадцать "};
constexpr Words Tens = {"",           "десять ",     "двадцать ",  "тридцать ",    "сорок ",
                        "пятьдесят ", "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "};
constexpr Words Hundreds = {"",         "сто ",      "двести ",  "триста ",    "четыреста ",
                            "пятьсот ", "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "};

// The unit words in forms 1, 2 and 3 (after 1; after 2 to 4; after all others).
using Forms = std::array<const char *, 3>;
constexpr Forms Tiyin = {"тийин", "тийин", "тийин"};
constexpr Forms Sum = {"сум ", "сума ", "сум "};
constexpr Forms Thousand = {"тысяча ", "тысячи ", "тысяч "};
constexpr Forms Million = {"миллион ", "миллиона ", "миллионов "};
constexpr Forms Billion = {"миллиард ", "миллиарда ", "миллиардов "};
constexpr Forms Cent = {"цент США", "цента США", "центов США"};
constexpr Forms Dollar = {"доллар ", "доллара ", "долларов "};

// Form 1, 2 or 3 of the last digit 0..9.
int formOfDigit(int digit)
{
    if (digit == 1)
        return 1;
    if (digit >= 2 && digit <= 4)
        return 2;
    return 3;
}

// Returns null for scales other than 1 to 4, and such a group gets no unit word. The hundredths
// take cents or тийин at any scale.
const Forms *unitWords(int scale, bool fraction, bool dollars)
{
    if (fraction)
        return dollars ? &Cent : &Tiyin;
    switch (scale) {
    case 1:
        return dollars ? &Dollar : &Sum;
    case 2:
        return &Thousand;
    case 3:
        return &Million;
    case 4:
        return &Billion;
    default:
        return nullptr;
    }
}

QString word(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr int64_t UnitsPer(int64_t whole)
{
    return whole * Money::UnitsPerOne;
}

} // namespace

QString TriadToWords(int n, int scale, bool fraction, bool dollars)
{
    if (n < 0 || n > 999)
        return {};
    // Thousands and hundredths are feminine, hence "одна тысяча" and "две тысячи". Сум, million
    // and billion take the masculine forms.
    const Words &units = (scale == 2 || fraction) ? UnitsFeminine : UnitsMasculine;
    QString text = word(Hundreds[n / 100]);
    n %= 100;
    // Form 3 stays for 10 to 19 ("пятнадцать тысяч") and for a group ending in 0: 100 gives "сто "
    // plus form 3.
    int form = 3;
    // From 20 on, the last digit picks the form. At scale 2, 21 gives "двадцать одна тысяча " and
    // 24 gives "двадцать четыре тысячи ".
    if (n >= 20) {
        text += word(Tens[n / 10]);
        n %= 10;
        text += word(units[n]);
        form = formOfDigit(n);
    } else if (n >= 10) {
        text += word(Teens[n - 10]);
    } else {
        text += word(units[n]);
        form = formOfDigit(n);
    }
    if (const Forms *unit = unitWords(scale, fraction, dollars))
        text += word((*unit)[form - 1]);
    return text;
}

QString FractionToText(int n, bool digits, bool dollars)
{
    if (!digits) {
        if (n != 0)
            return TriadToWords(n, 1, true, dollars);
        // Zero hundredths are written as "00" even when words are asked for.
        return word(dollars ? "00 центов США" : "00 тийин");
    }
    // In digits mode, 11 to 19 take form 3 even though their last digit may be 1 to 4. So 11 gives
    // "11 центов США", 21 gives "21 цент США" and 3 gives "03 цента США".
    const int form = (n >= 11 && n <= 19) ? 3 : formOfDigit(n % 10);
    const Forms &unit = dollars ? Cent : Tiyin;
    return QStringLiteral("%1 ").arg(n, 2, 10, QLatin1Char('0')) + word(unit[form - 1]);
}

QString SummaToWords(bool fractionDigits, bool dollars, Money amount)
{
    int64_t c = amount.units();
    // Both bounds exclude 10^12 whole units, so the billions count never exceeds 999 and always
    // fits TriadToWords.
    if (c <= -UnitsPer(1'000'000'000'000) || c >= UnitsPer(1'000'000'000'000))
        throw AppError(QStringLiteral("Сумма прописью пишется для сумм до 999 999 999 999,99 по модулю"));
    // A correction can leave a month below zero: its amount is written as such.
    // What shows as zero (less than a тийин) carries no sign.
    const bool negative = c <= -100;
    // From here on, only the magnitude is worked on; the sign decides nothing but the "минус "
    // prefix at the end.
    c = c < 0 ? -c : c;
    // This is decided before the groups are removed. So "ноль " is prepended only when the whole
    // amount is below one unit, not when a round 1000 leaves no units.
    const bool belowOne = c < Money::UnitsPerOne;
    QString text;
    const std::pair<int64_t, int> groups[] = {
        {UnitsPer(1'000'000'000), 4}, {UnitsPer(1'000'000), 3}, {UnitsPer(1'000), 2}};
    for (const auto &[size, scale] : groups) {
        const int64_t count = c / size;
        if (count > 0) {
            text += TriadToWords(int(count), scale, false, dollars);
            c -= count * size;
        }
    }
    const int64_t units = c / Money::UnitsPerOne;
    if (units >= 1) {
        text += TriadToWords(int(units), 1, false, dollars);
        c -= units * Money::UnitsPerOne;
    } else {
        // When no whole units remain (below one, or a round thousand, million or billion), the
        // currency word is still written, in form 3. For example, 1000 gives "Одна тысяча сум 00
        // тийин".
        text += word(dollars ? Dollar[2] : Sum[2]);
    }
    // Integer division drops whatever lies below one hundredth instead of rounding it.
    text += FractionToText(int(c / 100), fractionDigits, dollars);
    if (belowOne)
        text.prepend(word("ноль "));
    if (negative)
        text.prepend(word("минус "));
    // Capitalising comes after the prefixes are in place, giving "Минус …" or "Ноль …".
    text[0] = text[0].toUpper();
    return text;
}
