#include "common/workbook/CellText.h"

#include "common/RegionalFormat.h"

#include <cmath>

namespace workbook {

QString numberText(double value)
{
    return RegionalFormat::current().numberToText(value);
}

QString dateTimeText(const QDateTime &value)
{
    const RegionalFormat &format = RegionalFormat::current();
    const QTime time = value.time();
    if (time == QTime(0, 0))
        return format.dateToText(value.date());
    return format.dateToText(value.date()) + u' ' + format.timeToText(time);
}

QString serialDateText(double serial, bool date1904)
{
    constexpr double lastSerial = 2958466.0; // 01.01.10000
    if (!std::isfinite(serial) || serial < 0 || serial >= lastSerial)
        return numberText(serial);
    double wholeDays = std::floor(serial);
    qint64 seconds = std::llround((serial - wholeDays) * 86400.0);
    if (seconds >= 86400) {
        wholeDays += 1;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (wholeDays < 1 && !date1904)
        return RegionalFormat::current().timeToText(time);
    // Excel counts a 29 February 1900 that never was; days before it are one off.
    QDate base = date1904 ? QDate(1904, 1, 1) : (wholeDays < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    return dateTimeText(QDateTime(base.addDays(static_cast<qint64>(wholeDays)), time));
}

QString booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool isDateFormatCode(QStringView code)
{
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        switch (c.unicode()) {
        case u'"': { // literal text
            const qsizetype end = code.indexOf(u'"', i + 1);
            i = end < 0 ? code.size() : end;
            break;
        }
        case u'\\': // an escaped character
        case u'_':  // a space as wide as the next character
        case u'*':  // the next character fills the cell
            ++i;
            break;
        case u'[': { // a colour, a condition, a locale, or an elapsed time such as [h]
            const qsizetype end = code.indexOf(u']', i + 1);
            const QStringView inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!inside.isEmpty() && (inside[0] == u'h' || inside[0] == u'H' || inside[0] == u'm'
                                      || inside[0] == u'M' || inside[0] == u's' || inside[0] == u'S'))
                return true;
            // The system's long date and time formats.
            if (inside.startsWith(u"$-F800", Qt::CaseInsensitive) || inside.startsWith(u"$-F400", Qt::CaseInsensitive))
                return true;
            i = end < 0 ? code.size() : end;
            break;
        }
        case u';': // only the first section decides
            return false;
        default:
            switch (c.toLower().unicode()) {
            case u'd':
            case u'm':
            case u'y':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

} // namespace workbook
