#pragma once

#include "calc/TypesPTO.h"
#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"

namespace db {
class Connection;
}

// Form F5 of an act: every line done in the month with the resources it consumed, the
// month's totals by cost category for each total type, the grand total and the surcharges.
// Returns the result file; throws ReportFileError when the report cannot be made.
QString CountF5(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt,
                const IDataType &koof);
