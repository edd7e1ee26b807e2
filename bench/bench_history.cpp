// A project kept open for years: estimates of lines with their resources, months opened
// one after another as the workspace opens them, and at chosen months the time of the
// month's own work on one act: opening the month, reading the act's lines (the month
// view's read), setting the volumes by percent, counting the act and the estimate, F5,
// the materials statement, the summary and F3 of the project. The cost of work on an act
// should not grow with the months before it.
//
//   bench_history [--smetas 30] [--lines 1000] [--resources 5] [--months 24]
//
// Targets at full size: opening month 24 within 1.2 x month 1; each act operation under 0.3 s.
#include "ActsBenchFolder.h"
#include "BenchScale.h"
#include "LargeEstimate.h"
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/AktCalendar.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "acts/AktWorkCommands.h"
#include "calc/AktSvod.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/Statement.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/ReportTemplates.h"
#include "reports/SvodWorkbook.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace {

struct Size
{
    int smetas = 30, lines = 1000, resources = 5, months = 24;
};

// The options, each by default of the given size.
Size sizeOf(const QCoreApplication &app, const Size &byDefault)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const auto option = [](const char *name, const char *description, int value) {
        return QCommandLineOption(name, description, "n", QString::number(value));
    };
    const QCommandLineOption smetas = option("smetas", "estimates", byDefault.smetas),
                             lines = option("lines", "lines per estimate", byDefault.lines),
                             resources = option("resources", "resources per line", byDefault.resources),
                             months = option("months", "months opened", byDefault.months);
    parser.addOptions({smetas, lines, resources, months});
    parser.process(app);
    const auto value = [&](const QCommandLineOption &o) { return std::max(1, parser.value(o).toInt()); };
    return {value(smetas), value(lines), value(resources), value(months)};
}

int countOf(db::Connection &work, const QString &sql, const std::vector<db::Value> &params = {})
{
    db::Cursor c = work.query(sql, params);
    return c.next() ? c.toInt(0) : 0;
}

// The process's processor time (the embedded engine's included), and the pages the
// attachment has read from and written to the file: the work itself, which the wall
// clock of a shared machine shows only blurred.
struct Work
{
    double cpu = 0;
    int64_t reads = 0, writes = 0;
};

Work workSoFar(db::Connection &work)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Work w;
    w.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    db::Cursor c = work.query("SELECT I.MON$PAGE_READS, I.MON$PAGE_WRITES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I "
                              "ON I.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    if (c.next())
        w.reads = c.toInt64(0), w.writes = c.toInt64(1);
    c.close();
    work.commit(); // the monitoring tables are a snapshot of the transaction
    return w;
}

double seconds(const std::function<void()> &run)
{
    QElapsedTimer t;
    t.start();
    run();
    return t.nsecsElapsed() / 1e9;
}

const char *const kSteps[] = {"open month",   "act lines", "set percent", "count act", "count estimate",
                              "F5",           "materials", "summary",     "F3 project"};

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    const Size size = sizeOf(app, scale.quick() ? Size{2, 100, 5, 3} : Size{});
    ActsBenchFolder folder(scale);
    const TempFolder &dir = folder.dir;
    const AktCalendar &calendar = folder.calendar;
    const std::unique_ptr<db::Connection> &work = folder.work;
    ReportTemplates::install(dir.file("EXCEL"));

    QElapsedTimer fill;
    fill.start();
    folder.reopen(false);
    work->execute("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (1, '1', 'Корпус')");
    work->execute("SET GENERATOR GEN_AKT_OBEKT_ID TO 1");
    std::vector<int> smetas;
    {
        MonthRows rows(*work);
        for (int s = 0; s < size.smetas; ++s)
            smetas.push_back(FillLargeEstimate(rows, size.lines, size.lines * size.resources));
        work->commit();
    }
    folder.reopen(true);
    std::printf("project: %d estimates x %d lines x %d resources, written in %.1f s\n", size.smetas, size.lines,
                size.resources, fill.nsecsElapsed() / 1e9);

    ScriptedInteraction ui;
    const AktWorkContext context{*work, calendar, ui};
    IDataType koof;
    koof.TranspMat = 3, koof.SkladMat = 2, koof.zPPH = 8, koof.zNDS = 12;
    const ReportPlace place{dir.path(), dir.file("RESULT"), ui};
    ExcelAktInfoRec info;
    info.StrKod = "1", info.StrNum = "1", info.StrName = "Школа";
    info.ObjectKod = "1", info.ObjectNum = "1", info.ObjectName = "Корпус";
    info.SmetaKod = QString::number(smetas.front()), info.SmetaNum = "1", info.SmetaName = "Смета 1";

    const std::vector<int> measured = [&] {
        std::vector<int> at;
        for (int m : {1, 6, 12, 24, 36})
            if (m <= size.months)
                at.push_back(m);
        if (at.back() != size.months)
            at.push_back(size.months);
        return at;
    }();
    std::map<int, std::vector<double>> table; // month -> the steps' seconds
    std::map<int, double> openCpu;              // month -> processor seconds of opening it
    for (int m = 1; m <= size.months; ++m) {
        NewAktMonthOutcome opened;
        const Work before = workSoFar(*work);
        const double open = seconds([&] { opened = CreateAktMonthCommand(context, 5 + (m - 1) / 12, (m - 1) % 12 + 1); });
        const Work after = workSoFar(*work);
        openCpu[m] = after.cpu - before.cpu;
        const int rabRows = countOf(*work, "SELECT COUNT(*) FROM NAKOP_RAB");
        std::printf("month %2d opened in %6.2f s (processor %.2f s, pages read %lld, written %lld); %d accumulation "
                    "lines\n",
                    m, open, openCpu[m], static_cast<long long>(after.reads - before.reads),
                    static_cast<long long>(after.writes - before.writes), rabRows);
        std::fflush(stdout);
        if (std::find(measured.begin(), measured.end(), m) == measured.end())
            continue;
        const int akt = countOf(*work, "SELECT KOD FROM AKT WHERE KOD_AKT_SMETA = ? AND KOD_AKT_MONTH = ?",
                                {int32_t(smetas.front()), int32_t(opened.kodMonth)});
        info.AktKod = QString::number(akt);
        std::vector<double> &t = table[m];
        t.push_back(open);
        t.push_back(seconds([&] { ReadAktLines(*work, akt); }));
        t.push_back(seconds([&] { SetPercentVolumes(*work, akt, "50", std::nullopt, ui); }));
        t.push_back(seconds([&] { CountAktTotals(*work, akt, koof, ui); }));
        t.push_back(seconds([&] { CountSmetaTotals(*work, smetas.front(), koof, ui); }));
        t.push_back(seconds([&] { CountF5(*work, place, info, akt, koof); }));
        t.push_back(seconds([&] { CountMat(*work, place, info, akt); }));
        t.push_back(seconds([&] {
            const AktSvod svod = CreateAktSvod(*work, smetas.front(), true, [](int) { return QString("МЕСЯЦ"); }, ui);
            WriteSvodWorkbook(svod, info.ObjectName, info.SmetaName, dir.file("svod.xlsx"));
        }));
        t.push_back(seconds([&] { CountStroykaF3(*work, place, info, opened.kodMonth); }));
        std::printf("month %2d:", m);
        for (size_t step = 0; step < t.size(); ++step)
            std::printf(" %s %.2f s;", kSteps[step], t[step]);
        std::printf("\n");
    }

    std::printf("\n| seconds at month |");
    for (const auto &[m, t] : table)
        std::printf(" %d |", m);
    std::printf("\n|---|");
    for (size_t i = 0; i < table.size(); ++i)
        std::printf("---:|");
    std::printf("\n");
    for (size_t step = 0; step < std::size(kSteps); ++step) {
        std::printf("| %s |", kSteps[step]);
        for (const auto &[m, t] : table)
            std::printf(" %.2f |", t[step]);
        std::printf("\n");
    }
    const double first = table.begin()->second.front(), last = table.rbegin()->second.front();
    std::printf("\nopening month %d / month 1: %.2f (target at most 1.2); processor time %.2f\n", table.rbegin()->first,
                last / first, openCpu.rbegin()->second / openCpu.begin()->second);
    return 0;
}
