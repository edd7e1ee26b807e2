#pragma once

#include "WorkbookFixtures.h"

#include <QString>

namespace fixtures {

struct XlsOptions
{
    bool biff5 = false;         // Excel 5/95 records, text in code page 1251
    bool encrypted = false;     // a FILEPASS record, as in a workbook protected by a password
    bool embeddedChart = false; // a chart sub-stream inside the first sheet, with a cell of its own
    int sstRecordLimit = 8224;  // the largest SST record; smaller splits strings into more CONTINUE records
};

// A BIFF8 (or BIFF5) workbook in an OLE2 compound file, made record by record:
// strings in the shared string table (names with a blank in column C with a
// formatting run), whole and hundredths numbers as RK or, in runs, MULRK, others
// as NUMBER, dates through a custom date format, formulas with their results (a
// text result in a STRING record).
void writeXls(const FixtureWorkbook &book, const QString &path, XlsOptions options = {});

} // namespace fixtures
