#pragma once

#include "estimates/SmetaParser.h"
#include "common/normbase/NormBaseWriter.h"

// An estimate made from a normative base, as an estimating program would print
// it: each item is a rate with the rate's resources (names, units and prices from
// the catalogue, consumptions from the norms and the item's quantity), and every
// materialEvery-th item a material of the catalogue without resources (0: none).
// The classes (TIP, KODV) are the base's; the totals are the sums of the lines,
// as texts in the current regional format. Always the same for the same input.
// For the demo folder and the benchmarks.
struct SampleSmetaSize
{
    int items = 20;
    int firstRate = 0;     // the rate of the first item
    int materialEvery = 0; // every n-th item is a material
};

ParsedSmeta SampleSmeta(const NormBaseContent &base, const SampleSmetaSize &size);
