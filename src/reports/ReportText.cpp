/*
 * Turns money and floating-point figures into text, and does two small money computations the
 * forms need: the share of one amount in another and rounding to whole units.
 */
#include "reports/ReportText.h"

#include "common/RegionalFormat.h"
#include "common/money/RoundFun.h"

QString MoneyText(Money value)
{
    return value.toText();
}

QString ShareText(double value)
{
    return Money::fromDouble(RoundHalfUp(value, 4)).toText();
}

QString FloatText(double value)
{
    return RegionalFormat::current().numberToText(value);
}

double ShareOf(Money part, Money whole)
{
    // Both amounts carry the same scale, so the ratio of their raw units equals the ratio of the
    // amounts.
    return whole.units() == 0 ? 0.0 : double(part.units()) / double(whole.units());
}

Money RoundToWhole(Money value)
{
    constexpr int64_t one = Money::UnitsPerOne;
    const int64_t units = value.units();
    // Division truncates toward zero, so `rest` has the sign of `units`. Ties go to the even
    // whole: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -3.5 gives -4.
    int64_t whole = units / one;
    const int64_t rest = units % one;
    const int64_t twice = 2 * (rest < 0 ? -rest : rest);
    const int step = units < 0 ? -1 : 1;
    if (twice > one || (twice == one && whole % 2 != 0))
        whole += step;
    return Money::fromUnits(whole * one);
}
