#include "checker/RoundEx.h"

Money RoundEx(Money amount, bool roundSumma)
{
    return roundSumma ? amount.rounded(0, Money::Halves::ToEven) : amount.rounded(2, Money::Halves::AwayFromZero);
}

Money PriceTimes(Money price, double quantity)
{
    return price.times(Decimal::fromDouble(quantity), 4, Money::Halves::ToEven);
}
