#pragma once

#include "checker/CheckTables.h"

#include <QStringList>

namespace verdix {

// One printed row of the batch form: an estimate line of the arithmetic check
// with the result of the base check beside it, or a base resource the estimate lacks.
struct BatchRow
{
    const CheckMathRow *math = nullptr; // nullptr for a base resource the estimate lacks
    const CheckBaseRow *base = nullptr; // nullptr for a line the base check did not list
};

// The lines in estimate order, each base resource the estimate lacks after the
// lines of its rate.
std::vector<BatchRow> mergeCheckRows(const CheckMathTable &math, const CheckBaseTable &base);

// The printed fields, in order.
QStringList batchFields();
// A row's values, texts in the current regional format; for JSON numbers stay numbers.
QVariantList batchValues(const QString &file, const BatchRow &row, bool forJson);

} // namespace verdix
