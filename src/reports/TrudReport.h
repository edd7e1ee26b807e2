#pragma once

#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"

namespace db {
class Connection;
}

// The labour summary of a project: the man-hours of a month (an AKT_MONTH key) per
// estimate, object and project. Returns the result file; throws ReportFileError when
// the report cannot be made.
QString CountSvodTrud(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                      int kodAktMonth);
