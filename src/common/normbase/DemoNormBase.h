#pragma once

#include "common/normbase/NormBaseWriter.h"

// A made-up normative base with codes, names and units of the real kind (rates
// E1-1-1, resource codes 000001, 021950, 030101, materials C310-1-1), for the demo
// working folder and for benchmarks of realistic size. Always the same for the
// same size.
namespace DemoNormBase {

struct Size
{
    int rates = 300;
    int resourcesPerRate = 8; // at most 20
    int materials = 400;      // at least 60
};

NormBaseContent make(const Size &size);

// Writes the demo base into dir. Throws NormBaseError when dir already holds a
// normative base (nothing is replaced) or a table cannot be written.
void write(const QString &dir);

} // namespace DemoNormBase
