#pragma once

#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"

namespace db {
class Connection;
}

// The statements of an act's materials and machines. Each returns the result file;
// it throws ReportFileError when the report cannot be made.

// Rebuilds the act's material list (committed, kept even when the report cannot be made),
// then writes its materials by group with estimate, to-date and month figures.
QString CountMat(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt);
// The act's machines from its material list as it stands.
QString CountMex(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt);
