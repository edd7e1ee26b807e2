#pragma once

#include "reports/ExcelDoc.h"
#include "acts/AktFigureReader.h"

// The rows of the F3 reports, by the kinds of TResultDocF3: 0 an empty separator, 1 a
// section (or an estimate of a project), 2 a totals or surcharge row, 3 a heading.
namespace f3rows {

constexpr int Separator = 0;
constexpr int Section = 1;
constexpr int Totals = 2;
constexpr int Heading = 3;

// A heading with a number and a name only.
F3Columns heading(const QString &n, const QString &name);
// An estimate without its sections: the estimate value, the shares and values done.
F3Columns estimate(const QString &n, const QString &name, const AktFigures &f);
// A section with its quantity, value, and the quantities, shares and values done.
F3Columns section(const AktRazdelRow &razdel, const AktFigures &f);
// An estimate of a project: the values done only.
F3Columns projectEstimate(const QString &n, const QString &name, const AktFigures &f);
// A totals row: the values done to date (twice) and in the month.
F3Columns totals(const QString &label, const AktFigures &f);
// A surcharge or its running total: the amount in the month's column.
F3Columns amount(const QString &label, Money value);

} // namespace f3rows
