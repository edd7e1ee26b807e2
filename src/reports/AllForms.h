#pragma once

#include "calc/TypesPTO.h"
#include "reports/ExcelAktInfo.h"
#include "reports/ReportPlace.h"

#include <vector>

namespace db {
class Connection;
}

// A form of an act that could not be written, and why.
struct FormFailure
{
    QString form; // "Ф5", "Ф3", ...
    QString message;
};

// The act's forms in order: F5, F3 with its invoice, the materials statement (its
// material list rebuilt first) and the machines statement. The forms do not depend on
// one another, so each is made however the ones before it went. Returns the failures.
std::vector<FormFailure> CountAllForms(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                                       int kodAkt, const IDataType &koof, bool showRazdel);

// One message naming the forms that failed, with their reasons (a reason shared by
// all of them is given once); empty when none failed.
QString AllFormsMessage(const std::vector<FormFailure> &failures);
