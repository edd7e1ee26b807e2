#pragma once

#include "WorkbookFixtures.h"

#include <QString>

namespace fixtures {

// An OpenDocument spreadsheet as LibreOffice lays it out: runs of equal cells and
// rows as repeats, and the empty rest of each table (down to row 1048576 and
// across to column 16384) as repeated empty rows and cells. The displayed
// paragraphs of numbers differ from their values, as a display format would make them.
void writeOds(const FixtureWorkbook &book, const QString &path);

} // namespace fixtures
