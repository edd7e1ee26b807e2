/*
 * Rounds a recomputed amount by the setting: with roundSumma 2.5 gives 2, and without it 2.345
 * gives 2.35.
 */
#include "checker/RoundEx.h"

namespace verdix {

Money RoundEx(Money amount, bool roundSumma)
{
    return roundSumma ? amount.rounded(0, Money::Halves::ToEven) : amount.rounded(2, Money::Halves::AwayFromZero);
}

} // namespace verdix
