#pragma once

#include <QString>

// The report templates shipped with the program (templates/EXCEL in the source tree).
namespace ReportTemplates {

// Copies every template into `excelDir` (the working folder's EXCEL), leaving a
// template already there as it is, since users adapt their forms.
// Throws AppError when a template cannot be written.
void install(const QString &excelDir);

} // namespace ReportTemplates
