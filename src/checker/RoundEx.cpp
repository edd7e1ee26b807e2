#include "checker/RoundEx.h"

#include <cmath>
#include <stdexcept>

Money RoundEx(long double r, bool roundSumma)
{
    // Whole units or hundredths, then ten-thousandths.
    const long double step = roundSumma ? 1.0L : 0.01L;
    long double steps = 0;
    if (roundSumma)
        steps = std::nearbyintl(r); // the default rounding mode: ties to even
    else
        steps = r >= 0 ? std::floor(r * 100.0L + 0.5L) : std::ceil(r * 100.0L - 0.5L);
    const long double units = steps * step * Money::UnitsPerOne;
    if (!std::isfinite(units) || std::fabs(units) >= 9.2e18L)
        throw std::overflow_error("amount out of range");
    return Money::fromUnits(int64_t(std::llroundl(units)));
}

long double PriceTimes(Money price, double quantity)
{
    return (long double)price.units() / Money::UnitsPerOne * quantity;
}
