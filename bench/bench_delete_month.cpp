// Deletes the last month of a project of 10 estimates of 1,000 lines with 5,000
// resources each (10,000 accumulation lines and 50,000 of their resources a month)
// and prints its time: the month's acts find their rows by the act, never by a scan.
//
//   bench_delete_month [--months 1]   months opened before the last one is deleted
#include "ActsBenchFolder.h"
#include "BenchScale.h"
#include "LargeEstimate.h"
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "acts/AktCalendar.h"
#include "acts/AktWorkCommands.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/Statement.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

int countOf(db::Connection &work, const char *sql)
{
    db::Cursor c = work.query(sql);
    return c.next() ? c.toInt(0) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption monthsOption("months", "months opened", "n", "1");
    parser.addOption(monthsOption);
    parser.process(app);
    const int months = std::max(1, parser.value(monthsOption).toInt());

    ActsBenchFolder folder(scale);
    const AktCalendar &calendar = folder.calendar;
    const std::unique_ptr<db::Connection> &work = folder.work;
    work->execute("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (1, '1', 'Корпус')");
    MonthRows rows(*work);
    const int smetas = scale(10, 2), lines = scale(1000, 100);
    for (int s = 0; s < smetas; ++s)
        FillLargeEstimate(rows, lines, lines * 5);
    work->commit();

    ScriptedInteraction ui;
    const AktWorkContext context{*work, calendar, ui};
    int last = 0;
    for (int m = 1; m <= months; ++m)
        last = CreateAktMonthCommand(context, 5 + (m - 1) / 12, (m - 1) % 12 + 1).kodMonth;
    const int before = countOf(*work, "SELECT COUNT(*) FROM NAKOP_RAB") + countOf(*work, "SELECT COUNT(*) FROM NAKOP_RES");
    ui.answer(UserInteraction::Button::Yes);
    QElapsedTimer t;
    t.start();
    DeleteAktMonthCommand(context, last);
    const double seconds = t.nsecsElapsed() / 1e9;
    const int after = countOf(*work, "SELECT COUNT(*) FROM NAKOP_RAB") + countOf(*work, "SELECT COUNT(*) FROM NAKOP_RES");
    std::printf("%d months, %d accumulation rows: the last month (%d rows) deleted in %.2f s\n", months, before,
                before - after, seconds);
    return 0;
}
