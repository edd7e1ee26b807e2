#pragma once

#include <QString>

// Gives a department's template a long appendix of wrapped rows after its table's
// last row, so LibreOffice works on every form made from it for seconds. False when
// the template cannot be read or written.
bool appendLongAppendix(const QString &templateFile, int rows);
