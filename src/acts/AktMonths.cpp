/*
 * Reads the acts project's months, estimates and acts from the work database into plain rows, and
 * picks where the month dialog starts. Each reader runs one query and turns every cursor row into
 * a struct, keeping the query's order. monthOf maps a NULL year or month code to 0.
 * PreselectAktMonth looks only at the last element of the vector it is given, so that vector must
 * end with the most recently opened month, as the KOD order of list does.
 */
#include "acts/AktMonths.h"

#include "acts/AktCalendar.h"
#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

namespace AktMonths {

using nakop::key;
using nakop::text;

namespace {

// Expects the columns in the order KOD, KOD_YEAR, KOD_MONTH; KOD is read as it is, and the two
// codes become 0 when NULL.
AktMonthRow monthOf(const db::Cursor &c)
{
    return {c.toInt(0), c.isNull(1) ? 0 : c.toInt(1), c.isNull(2) ? 0 : c.toInt(2)};
}

} // namespace

std::vector<AktMonthRow> list(db::Connection &work)
{
    std::vector<AktMonthRow> months;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, KOD_YEAR, KOD_MONTH FROM AKT_MONTH ORDER BY KOD"));
    while (c.next())
        months.push_back(monthOf(c));
    return months;
}

AktMonthRow find(db::Connection &work, int kodMonth)
{
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, KOD_YEAR, KOD_MONTH FROM AKT_MONTH WHERE KOD = ?"),
                              {int32_t(kodMonth)});
    // With no matching row the default AktMonthRow comes back, so a KOD of 0 is how callers tell a
    // missing month.
    return c.next() ? monthOf(c) : AktMonthRow{};
}

std::vector<AktMonthRow> inViewOrder(db::Connection &work)
{
    std::vector<AktMonthRow> months;
    // An inner join, so a month whose KOD_YEAR matches no AKT_YEAR row is left out of the view
    // order altogether.
    db::Cursor c = work.query(QStringLiteral("SELECT M.KOD, M.KOD_YEAR, M.KOD_MONTH FROM AKT_YEAR Y "
                                             "JOIN AKT_MONTH M ON M.KOD_YEAR = Y.KOD_YEAR ORDER BY Y.KOD, M.KOD"));
    while (c.next())
        months.push_back(monthOf(c));
    return months;
}

std::vector<AktSmetaRow> smetas(db::Connection &work)
{
    std::vector<AktSmetaRow> rows;
    db::Cursor c = work.query(QStringLiteral("SELECT S.KOD, S.KOD_AKT_OBEKT, S.NUM, S.NAME FROM AKT_OBEKT O "
                                             "JOIN AKT_SMETA S ON S.KOD_AKT_OBEKT = O.KOD "
                                             "ORDER BY O.NUM, O.KOD, S.NUM, S.KOD"));
    while (c.next())
        rows.push_back({c.toInt(0), c.toInt(1), c.toString(2), c.toString(3)});
    return rows;
}

std::vector<SmetaAktRow> aktsOf(db::Connection &work, int kodAktSmeta)
{
    std::vector<SmetaAktRow> rows;
    // The LEFT JOIN keeps an act whose KOD_AKT_MONTH has no AKT_MONTH row; its month and year
    // codes then come from NULL columns.
    db::Cursor c = work.query(QStringLiteral("SELECT A.KOD, A.KOD_AKT_YEAR, A.KOD_AKT_MONTH, A.NUM, M.KOD_MONTH, "
                                             "M.KOD_YEAR FROM AKT A LEFT JOIN AKT_MONTH M ON M.KOD = "
                                             "A.KOD_AKT_MONTH WHERE A.KOD_AKT_SMETA = ? "
                                             "ORDER BY A.KOD_AKT_YEAR, A.KOD_AKT_MONTH"),
                              {int32_t(kodAktSmeta)});
    while (c.next())
        rows.push_back({key(c, 0), key(c, 1), key(c, 2), text(c, 3), key(c, 4), key(c, 5)});
    return rows;
}

QString displayName(const AktCalendar &calendar, const AktMonthRow &month)
{
    // Month name, one space, then year name, both taken from the calendar by their codes.
    return calendar.monthName(month.KOD_MONTH) + u' ' + calendar.yearName(month.KOD_YEAR);
}

} // namespace AktMonths

AktMonthChoice PreselectAktMonth(const std::vector<AktMonthRow> &months, int monthCount, QDate today)
{
    // With no month yet the indices come from today: year index is today's year minus 2006 (2010
    // gives 4), month index is the month minus 1 (March gives 2).
    if (months.empty())
        return {today.year() - 2006, today.month() - 1};
    // Example: with monthCount 12, a last month whose KOD_MONTH is 3 gives month index 3, the
    // fourth entry, while KOD_MONTH 12 gives -1.
    const AktMonthRow &last = months.back();
    // The month code counted from 1 is the position of the month after it.
    return {last.KOD_YEAR - 1, last.KOD_MONTH < monthCount ? last.KOD_MONTH : -1};
}
