/*
 * Loads the reference store's years and months once into code-keyed maps and display lists, then
 * answers name-to-code lookups against the maps.
 */
#include "acts/AktCalendar.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

AktCalendar AktCalendar::read(db::Connection &sprav)
{
    AktCalendar calendar;
    // Names are trimmed both in the map and in the list; years come in KOD order, while the months
    // query sets no order, so their list keeps whatever order the store returns.
    db::Cursor years = sprav.query(QStringLiteral("SELECT KOD, NAME FROM SP_YEAR ORDER BY KOD"));
    while (years.next()) {
        calendar.m_years.insert(years.toInt(0), years.toString(1).trimmed());
        calendar.m_yearNames << years.toString(1).trimmed();
    }
    db::Cursor months = sprav.query(QStringLiteral("SELECT KOD, NAME FROM SP_MONTH"));
    while (months.next()) {
        calendar.m_months.insert(months.toInt(0), months.toString(1).trimmed());
        calendar.m_monthNames << months.toString(1).trimmed();
    }
    return calendar;
}

namespace {

// A linear search in ascending key order, trimming only the argument and ignoring case; the first
// matching key wins, and 0 is returned when nothing matches.
int codeOf(const QMap<int, QString> &names, const QString &name)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return it.key();
    return 0;
}

} // namespace

int AktCalendar::yearCode(const QString &name) const
{
    return codeOf(m_years, name);
}

int AktCalendar::monthCode(const QString &name) const
{
    return codeOf(m_months, name);
}
