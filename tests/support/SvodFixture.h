/*
 * Sets up one estimate line with three resources and an act in March 2010 for tests of the
 * estimate summary. done() records work and consumption in an act, and build() makes the summary.
 */
#pragma once

#include "MonthFixture.h"
#include "calc/AktSvod.h"

#include <QMap>

// For the summary of an estimate: a line numbered 12 with three resources, done in March:
// 4 of 10 at 100, the resources consuming 1, 2 and 3 at 10 each.
class SvodFixture : public MonthFixture
{
protected:
    SvodFixture()
    {
        line = rows->rab(smeta, {12, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 100});
        // 10 × 100 = 1000, the line's sum.
        work->execute(QStringLiteral("UPDATE AKT_RAB SET SUMMA = 1000 WHERE KOD = ?"), {int32_t(line)});
        work->commit();
        // Resource codes 021951 to 021953, each with rate 0.1 and price 10.
        for (int k = 1; k <= 3; ++k)
            res.push_back(rows->res(line, {QStringLiteral("02195%1").arg(k), QStringLiteral("10"), 0.1, 10, {}}));
        march = rows->month(2010, 3);
        akt = rows->akt(smeta, march);
    }

    void done(int aktKey, double kol)
    {
        rows->volume(aktKey, line, kol);
        // Resource k+1 gets consumption k+1 and sum 10(k+1), that is 1/10, 2/20 and 3/30, in every
        // accumulation row of that act.
        for (int k = 0; k < 3; ++k)
            work->execute(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = ?, SUMMA = ? WHERE KOD_AKT_RES = ? AND "
                                         "KOD_NAKOP_RAB IN (SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ?)"),
                          {double(k + 1), double(10 * (k + 1)), int32_t(res[size_t(k)]), int32_t(aktKey)});
        work->commit();
    }

    // Month codes go through monthNames; any code other than 1, 3 or 4 gives an empty name.
    AktSvod build(bool withRows = true) { return CreateAktSvod(*work, smeta, withRows, [](int code) { return monthNames().value(code); }, ui); }

    static QMap<int, QString> monthNames()
    {
        return {{1, QStringLiteral("январь")}, {3, QStringLiteral("март")}, {4, QStringLiteral("апрель")}};
    }

    int line = 0, march = 0, akt = 0;
    std::vector<int> res;
};
