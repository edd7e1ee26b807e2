#pragma once

#include "WorkbookFixtures.h"

#include <QString>

namespace fixtures {

// Through libxlsxwriter: shared strings, or in its constant-memory mode inline
// strings written row by row. Names with a blank in column C go as rich text of two runs.
enum class LxwMode { Normal, ConstantMemory };
void writeXlsxWithLibxlsxwriter(const FixtureWorkbook &book, const QString &path, LxwMode mode);

// Written part by part as openpyxl and similar tools do: inline strings and
// absolute part names in the relationships; optionally without the r attributes
// of rows and cells, which the format allows to leave out.
struct InlineXlsxOptions
{
    bool omitReferences = false;
};
void writeXlsxInline(const FixtureWorkbook &book, const QString &path, InlineXlsxOptions options = {});

} // namespace fixtures
