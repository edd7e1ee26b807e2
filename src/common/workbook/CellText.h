#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

// How a stored cell value becomes the text of the grid: the value itself, as
// Excel hands it over, not the cell's display format. Numbers and dates are
// written through the regional format in force.
namespace workbook {

QString numberText(double value);

// A number shown in a date or time format (a count of days, Excel's serial date):
// the date in the short date format, followed by a blank and the time when it is not
// midnight; the time alone below one day. A number outside the range of dates stays a number.
QString serialDateText(double serial, bool date1904);
QString dateTimeText(const QDateTime &value);

// As the programs have always written a logical value.
QString booleanText(bool value);

// Whether a number format code shows a date or a time ("dd.mm.yyyy", "[h]:mm", ...).
bool isDateFormatCode(QStringView code);
// Whether a built-in number format, by its id, shows a date or a time.
bool isBuiltInDateFormat(int id);

} // namespace workbook
