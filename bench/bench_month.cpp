// A month of one estimate of 2,000 lines with 10,000 resources, in an acts database
// with forced writes and a month before it: the month's lines opened (read with their
// estimate data and remaining volumes), every volume set by percent, the act's totals
// recounted and its material list rebuilt. Prints each step's time.
#include "BenchScale.h"
#include "LargeEstimate.h"
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "acts/WorkTemplate.h"
#include "calc/NakopMat.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

// The returned summary text is built inside the timed span, so its cost is part of the printed
// seconds.
void timed(const char *step, const std::function<QString()> &run)
{
    QElapsedTimer t;
    t.start();
    const QString what = run();
    std::printf("  %-42s: %6.2f s  (%s)\n", step, t.nsecsElapsed() / 1e9, qPrintable(what));
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // Five resources are made per line, so 2000 lines give 10000 resources, and the quick size of
    // 100 gives 500.
    const int lines = scale(2000, 100), resources = lines * 5;
    TempFolder dir;
    WorkTemplate::create(dir.path(), {});
    // Forced writes are left on in the full run and skipped only in the quick run, as the printed
    // line reports.
    scale.skipForcedWritesIfQuick(dir.file(WorkTemplate::fileName()));
    auto work = db::Connection::open({dir.file(WorkTemplate::fileName())});
    MonthRows rows(*work);
    const int smeta = FillLargeEstimate(rows, lines, resources);
    work->commit();
    // January's act is given volume 1 and status 1 on all its lines. This way February opens with
    // a worked month before it.
    const int before = rows.akt(smeta, rows.month(2010, 1));
    work->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = 1, STATUS = 1 WHERE KOD_AKT = ?"), {int32_t(before)});
    const int akt = rows.akt(smeta, rows.month(2010, 2));
    // The setup is committed before any timing, so its writes do not count toward the first step.
    work->commit();

    ScriptedInteraction ui;
    // Only these two fields are set. Every other field of koof keeps the value it was constructed
    // with.
    IDataType koof;
    koof.TranspMat = 3;
    koof.SkladMat = 2;
    std::printf("month of %d lines with %d resources, forced writes %s\n", lines, resources,
                scale.quick() ? "off" : "on");
    timed("opened (lines, resources, materials read)", [&] {
        // This local lines shadows the line count taken from main.
        const std::vector<AktLine> lines = ReadAktLines(*work, akt);
        size_t res = 0;
        for (const AktLine &l : lines)
            res += l.row.resources.size();
        return QStringLiteral("%1 lines, %2 resources, %3 materials")
            .arg(lines.size())
            .arg(res)
            .arg(ReadNakopMat(*work, akt).size());
    });
    timed("all volumes set by percent", [&] {
        // The percent is passed as text. std::nullopt leaves the optional fourth argument unset.
        return QStringLiteral("%1 lines").arg(SetPercentVolumes(*work, akt, QStringLiteral("50"), std::nullopt, ui));
    });
    timed("totals recounted", [&] { return QStringLiteral("%1 lines").arg(CountAktTotals(*work, akt, koof, ui)); });
    timed("material list rebuilt", [&] { return QStringLiteral("%1 rows").arg(RebuildMaterials(*work, akt, ui)); });
    // The second open comes after the volumes, the totals and the materials have been rewritten.
    // It can then be compared with the first open.
    timed("opened again", [&] { return QStringLiteral("%1 lines").arg(ReadAktLines(*work, akt).size()); });
    return 0;
}
