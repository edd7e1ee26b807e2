#pragma once

#include "common/AppError.h"

#include <QString>

namespace verdix {

// A part of a rate code that does not begin with a digit.
class CodePartError : public AppError
{
public:
    using AppError::AppError;
};

// The base's form of an estimate's rate code: blanks and line breaks removed, no
// leading zeros in the numbers, letters after a number dropped, at most four
// parts, a Cyrillic Е at the start made Latin (Е01-02-003-04 -> E1-2-3-4,
// Е1-1-1а-5 -> E1-1-1-5). A code without "-" is taken unchanged.
// Throws CodePartError for a second to fourth part that does not begin with a digit.
QString NormalizeRateCode(const QString &kode);

// The base's form of a resource code: the first word, with zeros in front to six
// characters, keeping the last six (21950 -> 021950).
QString NormalizeResourceCode(const QString &kode);

} // namespace verdix
