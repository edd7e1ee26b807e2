// Writes a normative base of realistic size (50,000 rates, 500,000 rate resources,
// 60,000 materials) once, then times connecting it (reading the tables and building
// the indexes) and 100,000 random look-ups of each kind, and prints the times and
// the peak memory of connecting and looking up. Times are given on the clock and in
// this thread's processor time, which says more on a machine shared with other work.
#include "BenchScale.h"
#include "ProcessMemory.h"
#include "TempFolder.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// This thread's processor time in nanoseconds: on a machine shared with other work
// it says more about the code than the time on the clock does.
double cpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Codes to look up: nine in ten from the base, one in ten not in it.
QStringList pickCodes(int lookups, const QStringList &present, const QString &missingPattern)
{
    QStringList codes;
    quint64 state = 7;
    for (int i = 0; i < lookups; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const int n = int((state >> 33) % quint64(present.size()));
        codes << (i % 10 == 9 ? missingPattern.arg(n) : present[n]);
    }
    return codes;
}

void timeLookups(const char *what, const QStringList &codes, const std::function<bool(const QString &)> &lookup)
{
    int found = 0;
    QElapsedTimer t;
    t.start();
    const double cpuStart = cpuNanoseconds();
    for (const QString &code : codes)
        found += lookup(code) ? 1 : 0;
    const double n = double(codes.size());
    std::printf("  %-30s %7.0f ns each, %7.0f ns of processor time (%d found)\n", what,
                double(t.nsecsElapsed()) / n, (cpuNanoseconds() - cpuStart) / n, found);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    const int lookups = scale(100000, 5000);
    TempFolder folder;

    QElapsedTimer t;
    t.start();
    QStringList rateCodes, materialCodes, resourceCodes;
    {
        const NormBaseContent content = DemoNormBase::make({scale(50000, 2000), 10, scale(60000, 2000)});
        for (const NormRate &r : content.rates)
            rateCodes << r.KodE;
        for (const NormMaterial &m : content.materials) {
            materialCodes << m.KodM;
            resourceCodes << m.KodR;
        }
        std::printf("Base: %zu rates, %zu rate resources, %zu materials\n", content.rates.size(),
                    content.rateResources.size(), content.materials.size());
        NormBaseWriter::write(folder.path(), content);
    }
    std::printf("Written with pxlib in %.2f s\n", double(t.nsecsElapsed()) / 1e9);

    ProcessMemory::resetPeak();
    const double before = ProcessMemory::mebibytes("VmRSS:");
    TfmDMBaseNorm base;
    t.restart();
    const double cpuStart = cpuNanoseconds();
    const QString failure = base.ConnectDB(folder.path(), TfmDMBaseNorm::Units::Open);
    const double connectSeconds = double(t.nsecsElapsed()) / 1e9;
    const double connectCpuSeconds = (cpuNanoseconds() - cpuStart) / 1e9;
    if (!failure.isEmpty()) {
        std::printf("Not connected: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("Connected and indexed in %.3f s, %.3f s of processor time (target: under 2 s); memory +%.0f MiB\n",
                connectSeconds, connectCpuSeconds, ProcessMemory::mebibytes("VmRSS:") - before);

    std::printf("%d random look-ups of each kind (target: under 1 us each):\n", lookups);
    const QStringList rates = pickCodes(lookups, rateCodes, QStringLiteral("E99-%1-1"));
    const QStringList materials = pickCodes(lookups, materialCodes, QStringLiteral("C999-%1"));
    const QStringList resources = pickCodes(lookups, resourceCodes, QStringLiteral("9%1"));
    timeLookups("findRate", rates, [&](const QString &c) { return base.findRate(c).has_value(); });
    timeLookups("findMaterial", materials, [&](const QString &c) { return base.findMaterial(c).has_value(); });
    timeLookups("findResource", resources, [&](const QString &c) { return base.findResource(c).has_value(); });
    timeLookups("findRateResource", rates,
                [&](const QString &c) { return base.findRateResource(c, QStringLiteral("000001")).has_value(); });
    timeLookups("unitName", QStringList(lookups, QStringLiteral("011")),
                [&](const QString &c) { return base.unitName(c) != u"-"; });
    timeLookups("rateResources (10 with names)", rates, [&](const QString &c) { return !base.rateResources(c).empty(); });
    // The same calls over a hundred codes, whose records stay in the processor's caches:
    // the code's own cost, apart from the memory latency of random access to the whole base.
    QStringList warm;
    for (int i = 0; i < lookups; ++i)
        warm << rates[i % 100];
    std::printf("The same over 100 codes (records in the caches):\n");
    timeLookups("findRate", warm, [&](const QString &c) { return base.findRate(c).has_value(); });
    timeLookups("findRateResource", warm,
                [&](const QString &c) { return base.findRateResource(c, QStringLiteral("000001")).has_value(); });
    timeLookups("rateResources (10 with names)", warm, [&](const QString &c) { return !base.rateResources(c).empty(); });
    std::printf("Peak memory while connecting and looking up: %.0f MiB\n", ProcessMemory::mebibytes("VmHWM:"));
    return 0;
}
