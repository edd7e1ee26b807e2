// The comparative summary of an estimate of 2,000 lines with 10,000 resources, done in
// each of 12 months: built from the acts database and written as its workbook; prints
// both times. Target: under 3 s together.
#include "BenchScale.h"
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/WorkTemplate.h"
#include "calc/AktSvod.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "reports/SvodWorkbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // Every line has five resources, so 2000 lines give 10000 resources over 12 months, and the
    // quick size gives 200 lines over 3 months.
    const int lines = scale(2000, 200), resourcesPerLine = 5, months = scale(12, 3);
    TempFolder dir;
    WorkTemplate::create(dir.path(), {});
    scale.skipForcedWritesIfQuick(dir.file(WorkTemplate::fileName()));
    auto work = db::Connection::open({dir.file(WorkTemplate::fileName())});

    QElapsedTimer fill;
    fill.start();
    MonthRows rows(*work);
    const int smeta = rows.smeta();
    for (int n = 1; n <= lines; ++n) {
        // Line codes cycle through 300 values and volumes through 10 to 16. Every hundredth line
        // (n % 100 == 1) is marked "Z" and all the others "E".
        const int line = rows.rab(smeta, {n, QStringLiteral("Е6-1-%1").arg(n % 300), QStringLiteral("05"), 10.0 + n % 7,
                                          1250.5 + n, n % 100 == 1 ? QStringLiteral("Z") : QStringLiteral("E")});
        for (int k = 0; k < resourcesPerLine; ++k)
            rows.res(line, {QStringLiteral("0%1").arg(21000 + k * 37 + n % 50), QStringLiteral("10"), 0.25 * (k + 1),
                            950.0 + k, QStringLiteral("C310-1-%1").arg(k)});
    }
    // An act is made for each month, with volume 1.5 on every line and consumption 0.75 on every
    // resource. The sums are set as price times these figures, so each month carries the same
    // numbers.
    for (int m = 1; m <= months; ++m) {
        const int akt = rows.akt(smeta, rows.month(5, m));
        work->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = 1.5, SUMMA = PRICE * 1.5 WHERE KOD_AKT = ?"),
                      {int32_t(akt)});
        work->execute(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = 0.75, SUMMA = PRICE * 0.75 WHERE KOD_NAKOP_RAB IN "
                                     "(SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ?)"),
                      {int32_t(akt)});
    }
    // All the months are committed once, after the fill timer's span has finished.
    work->commit();
    std::printf("fixture: %d lines, %d resources, %d months written in %.1f s\n", lines, lines * resourcesPerLine,
                months, fill.nsecsElapsed() / 1e9);

    ScriptedInteraction ui;
    QElapsedTimer t;
    t.start();
    const std::clock_t cpu = std::clock();
    // The month label function returns the same text for every month index it is given.
    const AktSvod svod = CreateAktSvod(*work, smeta, true, [](int) { return QStringLiteral("МЕСЯЦ"); }, ui);
    // The build time is read before the workbook is written. The writing time is then the total
    // minus this figure.
    const double built = t.nsecsElapsed() / 1e9;
    const double builtCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const QString path = dir.file(QStringLiteral("svod.xlsx"));
    WriteSvodWorkbook(svod, QStringLiteral("КОРПУС 1"), QStringLiteral("СМЕТА 1"), path);
    const double total = t.nsecsElapsed() / 1e9;
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    // The file size is divided by 1024 in integer arithmetic, so the printed KB figure is rounded
    // down.
    std::printf("summary: %zu rows x %zu month columns built in %.3f s (processor %.3f s), workbook (%lld KB) "
                "written in %.3f s (processor %.3f s)\ntogether %.3f s, processor time %.3f s (target < 3 s)\n",
                svod.rows.size(), svod.months.size(), built, builtCpu, QFileInfo(path).size() / 1024, total - built,
                cpuSeconds - builtCpu, total, cpuSeconds);
    return 0;
}
