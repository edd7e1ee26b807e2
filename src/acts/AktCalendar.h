#pragma once

#include <QMap>
#include <QStringList>

namespace db {
class Connection;
}

// The years (SP_YEAR) and months (SP_MONTH) of the reference store, read once:
// the acts name their months by these codes.
class AktCalendar
{
public:
    static AktCalendar read(db::Connection &sprav);

    // The year's name ("2010"); an empty text for an unknown code.
    QString yearName(int yearCode) const { return m_years.value(yearCode); }
    // The month's name in capitals ("МАРТ"); an empty text for an unknown code.
    QString monthName(int monthCode) const { return m_months.value(monthCode).toUpper(); }
    // The code of the year or month of that name (months compared without regard to case); 0 when none.
    int yearCode(const QString &name) const;
    int monthCode(const QString &name) const;

    // The names as the month dialog lists them: years in KOD order, months in the table's order.
    const QStringList &yearNames() const { return m_yearNames; }
    const QStringList &monthNames() const { return m_monthNames; }

private:
    QMap<int, QString> m_years, m_months;
    QStringList m_yearNames, m_monthNames;
};
