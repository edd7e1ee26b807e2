#include "common/money/RoundFun.h"

#include "common/RegionalFormat.h"

#include <algorithm>
#include <cmath>

double RoundHalfUp(double x, int decimals)
{
    // Dividing by the step (rather than multiplying by its inverse) decides
    // which side of a half a binary value lies on.
    const double step = std::pow(10.0, -decimals);
    const double scaled = x / step;
    return std::trunc(x < 0 ? scaled - 0.5 : scaled + 0.5) * step;
}

double RoundKol(double x)
{
    return x == 0 ? x : RoundHalfUp(x, 6);
}

Money RoundMoney(double x)
{
    return Money::fromDouble(RoundHalfUp(x, 2));
}

Money PriceTimes(Money price, double quantity)
{
    return price.times(Decimal::fromDouble(quantity), 4, Money::Halves::ToEven);
}

Money LineAmount(Money price, double quantity)
{
    return PriceTimes(price, quantity).rounded(2, Money::Halves::AwayFromZero);
}

QString KolToText(double x)
{
    const RegionalFormat &format = RegionalFormat::current();
    const QString plain = format.numberToText(x);
    if (!plain.contains(u'E'))
        return plain;
    QString fixed = QString::number(x, 'f', 6);
    // A tiny negative value reads as zero; its text carries no sign.
    if (fixed.startsWith(u'-')
        && std::all_of(fixed.begin() + 1, fixed.end(), [](QChar c) { return c == u'0' || c == u'.'; }))
        fixed.remove(0, 1);
    return fixed.replace(u'.', format.decimalSeparator());
}
