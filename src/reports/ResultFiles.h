#pragma once

#include "reports/ExcelAktInfo.h"

#include <QString>

// The report kinds by which result files are named.
enum ReportKind {
    ReportF5 = 1,
    ReportF3 = 2,
    ReportF3Obekt = 3,
    ReportF3Stroyka = 4,
    ReportMat = 5,
    ReportSvod = 6,
    ReportMex = 7,
    ReportTrud = 8,
};

// The full path of the result file of a report kind beneath `folder` (the result
// folder): project folder, object folder (for the act and estimate kinds), then
// key_code_number_name.xls. Each part is cut to 60 characters and trimmed of blanks;
// characters a file name may not hold become "_", so a name never leaves the folder.
// Empty for an unknown kind.
QString GetResultFileName(const QString &folder, const ExcelAktInfoRec &info, int kind);
