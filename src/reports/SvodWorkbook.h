#pragma once

#include "reports/ExcelAktInfo.h"

#include <QString>

struct AktSvod;

// The comparative summary of an estimate as a workbook of one sheet "Свод": the object and
// estimate in rows 1 and 2, the title in row 6, two heading rows, a row per summary row and
// the totals row. Throws AppError when the file cannot be written.
void WriteSvodWorkbook(const AktSvod &svod, const QString &objectName, const QString &smetaName,
                       const QString &path);

// "Отправить в файл": the summary written under the result file name of the summary report
// (extension .xlsx) beneath resultDir, its folders made when missing. Returns the path.
QString SendSvodToFile(const AktSvod &svod, const ExcelAktInfoRec &info, const QString &resultDir);
