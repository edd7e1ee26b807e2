#pragma once

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QString>

class AktCalendar;

// Makes the act of one estimate for one month with its empty accumulation rows,
// and removes an act's accumulation. Statements are prepared once, so a month
// opened for a whole project reuses them for every estimate. The caller commits.
class AktNakopWriter
{
public:
    AktNakopWriter(db::Connection &work, const AktCalendar &calendar);

    // Adds the AKT row named "<name> - <МЕСЯЦ> <year>" and its accumulation; the new act's key.
    int CreateAktNakop(const QString &num, const QString &name, int kodSmeta, int kodMonth, int yearCode,
                       int monthCode);
    // One NAKOP_RAB row (KOL 0) for every AKT_RAB line of the estimate, and under each one
    // NAKOP_RES row (RASHOD 0) for every resource of the line; made set-based by the server.
    void AppendNakop(int kodSmeta, int kodAkt, int monthCode, int yearCode);
    // Removes the act's NAKOP_RES, NAKOP_RAB and NAKOP_MAT rows and its totals (ITOG_NAKOP).
    void DeleteNakop(int kodAkt);

private:
    db::Connection &m_work;
    const AktCalendar &m_calendar;
    db::Statement m_insertAkt, m_insertRab, m_insertRes;
    db::Statement m_deleteRes, m_deleteRab, m_deleteMat, m_deleteItog;
};
