// A month of one estimate of 2,000 lines with 10,000 resources, in an acts database
// with forced writes and a month before it: the month's lines opened (read with their
// estimate data and remaining volumes), every volume set by percent, the act's totals
// recounted and its material list rebuilt. Prints each step's time.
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

constexpr int kLines = 2000;
constexpr int kResources = 10000;

int fillEstimate(db::Connection &work, MonthRows &rows)
{
    const int smeta = rows.smeta();
    const int workLines = kLines - kLines / 10 - kLines / 100;
    int made = 0, worked = 0;
    for (int n = 1; n <= kLines; ++n) {
        if (n % 100 == 1) {
            rows.rab(smeta, {n, "", "", 0, 0, "Z", n / 100 + 1});
            continue;
        }
        if (n % 10 == 0) {
            rows.rab(smeta, {n, QStringLiteral("С101-%1").arg(n % 50), "10", 2.5 + n % 7, 1250.5 + n % 13});
            continue;
        }
        const int line = rows.rab(smeta, {n, QStringLiteral("Е6-1-%1").arg(n % 300), "05", 1.25 + n % 7, 0});
        const int count = kResources / workLines + (worked++ < kResources % workLines ? 1 : 0);
        for (int r = 0; r < count; ++r, ++made)
            rows.res(line, {r == 0 ? QStringLiteral("000001") : QStringLiteral("%1").arg(100000 + (n * 7 + r) % 900),
                            r == 0 ? "0" : (r % 4 == 0 ? "37" : "10"), 0.125 * (1 + r % 5), 4500.0 + r});
    }
    work.commitRetaining();
    std::printf("estimate: %d lines, %d resources\n", kLines, made);
    return smeta;
}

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
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    TempFolder dir;
    WorkTemplate::create(dir.path(), {});
    auto work = db::Connection::open({dir.file(WorkTemplate::fileName())});
    MonthRows rows(*work);
    const int smeta = fillEstimate(*work, rows);
    const int before = rows.akt(smeta, rows.month(2010, 1));
    work->execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = 1, STATUS = 1 WHERE KOD_AKT = ?"), {int32_t(before)});
    const int akt = rows.akt(smeta, rows.month(2010, 2));
    work->commitRetaining();

    ScriptedInteraction ui;
    IDataType koof;
    koof.TranspMat = 3;
    koof.SkladMat = 2;
    std::printf("month of 2,000 lines with 10,000 resources, forced writes on\n");
    timed("opened (lines, resources, materials read)", [&] {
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
        return QStringLiteral("%1 lines").arg(SetPercentVolumes(*work, akt, QStringLiteral("50"), std::nullopt, ui));
    });
    timed("totals recounted", [&] { return QStringLiteral("%1 lines").arg(CountAktTotals(*work, akt, koof, ui)); });
    timed("material list rebuilt", [&] { return QStringLiteral("%1 rows").arg(RebuildMaterials(*work, akt, ui)); });
    timed("opened again", [&] { return QStringLiteral("%1 lines").arg(ReadAktLines(*work, akt).size()); });
    return 0;
}
