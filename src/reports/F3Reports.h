#pragma once

#include "calc/TypesPTO.h"
#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"

namespace db {
class Connection;
}

// Act F3 with its invoice, from the stored totals (ITOG_NAKOP, ITOG_AKT_SMETA): the
// estimate value, the value done to date and in the reporting month, by estimate and,
// with `showRazdel`, by section. Each returns the result file it wrote; it throws
// ReportFileError when the report cannot be made, leaving the old file as it was.

// The month act of one estimate with the surcharge chain and the amount to pay in words.
QString CountF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt,
                const IDataType &koof, bool showRazdel);
// Every estimate of an object in a month (an AKT_MONTH key); the amount in words is the value to date.
QString CountObektF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodObekt,
                     int kodAktMonth, bool showRazdel);
// Every object and estimate of the project in a month.
QString CountStroykaF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                       int kodAktMonth);
