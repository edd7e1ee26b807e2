#pragma once

#include <QDate>
#include <QString>
#include <vector>

class AktCalendar;

namespace db {
class Connection;
}

// A row of AKT_MONTH: one month opened in the project.
struct AktMonthRow
{
    int KOD = 0;
    int KOD_YEAR = 0;
    int KOD_MONTH = 0;
};

// An estimate of the project (AKT_SMETA) with its object, as the workspace walks them.
struct AktSmetaRow
{
    int KOD = 0;
    int KOD_AKT_OBEKT = 0;
    QString NUM, NAME;
};

// An act of an estimate with the calendar month of its AKT_MONTH row (0 without one).
struct SmetaAktRow
{
    int KOD = 0, KOD_AKT_YEAR = 0, KOD_AKT_MONTH = 0;
    QString NUM;
    int KOD_MONTH = 0, KOD_YEAR = 0;
};

namespace AktMonths {

// The months grid's rows, in the order they were opened (KOD).
std::vector<AktMonthRow> list(db::Connection &work);
// One month, or a row with KOD 0 when there is none of that key.
AktMonthRow find(db::Connection &work, int kodMonth);
// The months of the project as the acts view orders its columns: the years of
// AKT_YEAR in KOD order and within each its months in KOD order.
std::vector<AktMonthRow> inViewOrder(db::Connection &work);
// Every estimate of every object, objects and estimates each in NUM order.
std::vector<AktSmetaRow> smetas(db::Connection &work);
// The acts of an estimate, one per month, in the order of their months.
std::vector<SmetaAktRow> aktsOf(db::Connection &work, int kodAktSmeta);
// "МАРТ 2010".
QString displayName(const AktCalendar &calendar, const AktMonthRow &month);

} // namespace AktMonths

// Positions (from 0) the month dialog starts on; -1 selects nothing.
struct AktMonthChoice
{
    int yearIndex = -1;
    int monthIndex = -1;
};

// After the last opened month: the same year and the month after it (nothing after a
// December); with no month yet, today's year and month. monthCount: the months the dialog lists.
AktMonthChoice PreselectAktMonth(const std::vector<AktMonthRow> &months, int monthCount, QDate today);
