#pragma once

#include "XlsxFixtureWriters.h"

namespace verdix {

// An estimate sheet "Смета" in the checker's columns (№, code, name, unit, norm,
// consumption, price, amount) checked against checkerNormBase(): rate 1 E1-1-5
// of 10 units with resources 021950 (norm 1,5) and 021700; rate 2 with an amount
// 1 more than price x quantity; after a title sheet "Титул".
fixtures::FixtureWorkbook checkerEstimateWorkbook();
// The same estimate with its amounts right and the base resources complete.
fixtures::FixtureWorkbook cleanEstimateWorkbook();

} // namespace verdix
