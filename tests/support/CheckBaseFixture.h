#pragma once

#include "checker/CheckTables.h"
#include "common/normbase/NormBaseWriter.h"

namespace verdix {

// A normative base of one rate E1-1-5 ("м3", unit 001) with resources 021950
// (norm 1,5, "Бетон", unit 001) and 021951 (norm 2, "Щебень", unit 002), and the
// material C310-1-1; and the estimate lines checked against it.
NormBaseContent checkerNormBase();

CheckMathRow rateLine(const QString &num, const QString &kode, double quantity);
CheckMathRow resourceLine(const QString &num, const QString &kode, double norm, double rashod);

} // namespace verdix
