// Opens a month for a project of 10 estimates with 1,000 lines and 5,000
// resources each, and prints its time and rows per second beside the bulk
// insert rate of the database layer measured in the same run.
#include "ActsBenchFolder.h"
#include "BenchScale.h"
#include "ScriptedInteraction.h"
#include "acts/AktCalendar.h"
#include "acts/AktWorkCommands.h"
#include "acts/AlterWork.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Each AKT_RAB line gets this many AKT_RES rows. So 1000 lines give 5000 resources per estimate.
constexpr int kResPerLine = 5;

// Estimates, lines and resources are given explicit keys rather than keys from generators. Only
// the object key is drawn from a generator.
void fillProject(db::Connection &work, int smetas, int lines)
{
    const auto obekt = int32_t(work.nextId("GEN_AKT_OBEKT_ID"));
    work.execute("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (?, '1', 'Объект')", {obekt});
    db::Statement smeta = work.prepare("INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (?, ?, ?, ?)");
    db::Statement rab = work.prepare("INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, KOD_RAZDEL, NUM, KOL, PRICE, KOD_AKT_MAT) "
                                     "VALUES (?, ?, 1, ?, 2.5, 100.25, ?)");
    db::Statement res = work.prepare("INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, NORMAR, PRICE, KOD_AKT_MAT) "
                                     "VALUES (?, ?, 1.5, 12.5, ?)");
    // The counters run across all estimates, so keys stay unique project-wide. With 10 estimates
    // of 1000 lines, AKT_RAB keys run from 1 to 10000 and AKT_RES keys from 1 to 50000.
    int32_t rabKey = 0, resKey = 0;
    for (int32_t s = 1; s <= smetas; ++s) {
        smeta.execute({s, obekt, QString::number(s), QStringLiteral("Смета %1").arg(s)});
        for (int32_t line = 1; line <= lines; ++line) {
            // The line's KOD_AKT_MAT is set to its own key, so no two lines share one.
            rab.execute({++rabKey, s, line, rabKey});
            for (int r = 0; r < kResPerLine; ++r)
                res.execute({++resKey, rabKey, int32_t(r + 1)});
        }
    }
    // The generator is moved past the explicit estimate keys 1 to smetas. Keys drawn from it later
    // then do not meet those keys while smetas stays at or below 100.
    work.execute("SET GENERATOR GEN_AKT_SMETA_ID TO 100");
    work.commit();
}

// The layer's bulk rate: rows of the same width through one prepared statement, one commit.
double bulkInsertRate(db::Connection &work, int rows)
{
    // The table is created in the work database itself, through the same connection, so the two
    // rates compare one store.
    work.execute("CREATE TABLE BULK_ROWS (KOD INTEGER NOT NULL PRIMARY KEY, KOD_A INTEGER, KOD_B INTEGER, "
                 "KOD_C INTEGER, RASHOD DECIMAL(15,6), PRICE NUMERIC(18,2), SUMMA NUMERIC(18,2))");
    work.commit();
    db::Statement insert = work.prepare("INSERT INTO BULK_ROWS VALUES (?, ?, ?, ?, 0, ?, 0)");
    QElapsedTimer t;
    t.start();
    for (int32_t i = 1; i <= rows; ++i)
        insert.execute({i, i, i, i, db::Decimal{1250, 2}});
    work.commit();
    // The result is rows per second: for example, 60000 rows in 2 s give 30000.
    return rows / (t.nsecsElapsed() / 1e9);
}

// The query must return at least one row. Only its first column is read as an integer.
int countOf(db::Connection &work, const char *sql)
{
    db::Cursor c = work.query(sql);
    c.next();
    return c.toInt(0);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    const int smetas = scale(10, 2);
    ActsBenchFolder folder(scale);
    const AktCalendar &calendar = folder.calendar;
    const std::unique_ptr<db::Connection> &work = folder.work;
    AddUpdates(*work);
    fillProject(*work, smetas, scale(1000, 100));

    ScriptedInteraction ui;
    const AktWorkContext context{*work, calendar, ui};
    std::printf("project: %d estimates, %d lines, %d resources\n", smetas,
                countOf(*work, "SELECT COUNT(*) FROM AKT_RAB"), countOf(*work, "SELECT COUNT(*) FROM AKT_RES"));
    double monthRate = 0;
    // The second month is opened with the first month already in place, which is the case of a
    // month that has one before it.
    for (int month = 1; month <= 2; ++month) {
        QElapsedTimer t;
        t.start();
        const NewAktMonthOutcome out = CreateAktMonthCommand(context, 5, month);
        const double seconds = t.nsecsElapsed() / 1e9;
        // The NAKOP tables hold the rows of every month opened so far. Dividing by the month
        // number gives one month's share when each month adds the same count: for example, 20000
        // rows after month 2 give 10000.
        const int rows = out.acts + countOf(*work, "SELECT COUNT(*) FROM NAKOP_RAB") / month +
                         countOf(*work, "SELECT COUNT(*) FROM NAKOP_RES") / month;
        // Only the last month's rate is kept and compared with the bulk rate.
        monthRate = rows / seconds;
        std::printf("open month %d: %d rows in %.2f s, %.0f rows/s\n", month, rows, seconds, monthRate);
    }
    const double bulk = bulkInsertRate(*work, scale(60000, 1200));
    std::printf("layer bulk insert: %.0f rows/s (one prepared statement, one commit)\n", bulk);
    // A ratio of 0.33 means opening a month writes rows at a third of the bulk rate or better.
    std::printf("open month / bulk: %.2f (target at least 0.33)\n", monthRate / bulk);
    return 0;
}
