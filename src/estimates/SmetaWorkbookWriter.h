#pragma once

#include "estimates/SmetaParser.h"

#include <QString>

// Writes an estimate as a workbook of one sheet, "Смета", the way the estimating
// program prints it: a heading of SmetaHeadingRows rows, a section title, the
// items numbered 1, 2, ... each followed by its resources n.1, n.2, ..., a subtotal
// row after every tenth item and, in the prepared layout, the totals rows (their
// keyword in column D, value in column J). Numbers go as numeric cells. Serves the
// demo folder and the benchmarks. Throws std::runtime_error when the file cannot
// be written.
void WriteSmetaWorkbook(const QString &path, const QString &title, const ParsedSmeta &smeta, SmetaLayout layout);
