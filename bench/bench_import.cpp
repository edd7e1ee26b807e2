// The whole road of an estimate of 2,000 items with 12,000 resource lines: its .xlsx
// workbook is read, recognised, loaded into the estimate store and processed against
// a normative base of realistic size; then loaded and processed once more over the
// first load, which deletes it. Prints each stage's time and the peak memory.
#include "BenchScale.h"
#include "ProcessMemory.h"
#include "ScopedRegionalFormat.h"
#include "TempFolder.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/workbook/ExcelToGrid.h"
#include "estimates/LoadedSmetaStore.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaProcessing.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Every question is answered Yes, and every message and all progress are dropped. A file choice
// gets an empty path, so no stage can wait for a person.
class SilentInteraction : public UserInteraction
{
public:
    Button ask(const QString &, Icon, const QList<Button> &) override { return Button::Yes; }
    void tell(const QString &, Icon) override {}
    void status(const QString &) override {}
    void progressBegin(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    QString chooseOpenFile(const QString &, const QString &) override { return {}; }
};

// Processor time of the whole process (all its threads, the embedded engine's too), in ms.
double cpuMs()
{
    // The structure is zero-initialised, so if getrusage fails the result is 0 ms rather than
    // garbage.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are converted to milliseconds. For example, 2 s and 500000 us give
    // 2000 + 500 = 2500 ms.
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Times each stage by the clock and by processor time: on a machine shared with other
// work the clock counts the waits for a processor as well.
class Stages
{
public:
    template <typename Step>
    void run(const char *name, Step step)
    {
        QElapsedTimer t;
        t.start();
        // The processor time is read after the clock has started and read again right after the
        // step. The processor figure therefore covers the same span as the wall figure.
        const double cpu = cpuMs();
        step();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        const double used = cpuMs() - cpu;
        // Both sums grow with each stage until total() prints them.
        m_total += ms;
        m_cpu += used;
        std::printf("  %-24s %7.0f ms  (processor %6.0f ms)   peak %6.1f MiB\n", name, ms, used, ProcessMemory::peak());
    }
    void total(const char *what)
    {
        std::printf("  %-24s %7.0f ms  (processor %6.0f ms)\n", what, m_total, m_cpu);
        // The sums are reset, so the second pass totals only its own four stages.
        m_total = m_cpu = 0;
    }

private:
    double m_total = 0;
    double m_cpu = 0;
};

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    // If /proc/loadavg cannot be opened, "?" is returned with its own newline. The printf above
    // supplies no newline of its own.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()) : QStringLiteral("?\n");
}

} // namespace

int main(int argc, char **argv)
{
    // BenchScale reads the run's arguments, and each scale(a, b) below picks one of its two sizes
    // from them. This includes the stage sizes, the number of rates and the number of items.
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    ScopedRegionalFormat comma(u',');
    TempFolder dir;
    SilentInteraction ui;

    std::printf("Load average before: %s", qPrintable(loadAverage()));
    const int rates = scale(5000, 500);
    std::printf("Preparing: a normative base of %d rates and an estimate workbook...\n", rates);
    // The estimate below is drawn from this same base content, so the codes it carries can be
    // found in the base when the estimate is processed.
    const NormBaseContent base = DemoNormBase::make({rates, 6, scale(6000, 600)});
    NormBaseWriter::write(dir.file("BaseNorm"), base);
    const ParsedSmeta sample = SampleSmeta(base, {scale(2000, 100), 0, 0});
    const QString file = dir.file("smeta.xlsx");
    // The workbook is written with SmetaLayout::Plain, and each pass parses it with Plain as well.
    // If the two layouts differed, the recognised resource count would stop matching the sample's
    // count.
    WriteSmetaWorkbook(file, QStringLiteral("Смета для замера"), sample, SmetaLayout::Plain);
    WorkingFolder::create(dir.path());
    // The estimate row with KOD 1 is inserted and committed before any stage runs. Loading and
    // processing both address the estimate by that key 1.
    auto smeta = db::Connection::open({WorkingFolder::baseDir(dir.path()) + QStringLiteral("/SMETA.FDB")});
    smeta->execute("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME) VALUES (1, 1, 'Смета для замера')");
    smeta->commit();
    TfmDMBaseNorm norm;
    // ConnectDB returns an empty string when it succeeds and a message otherwise. A message ends
    // the run with code 1 before anything is timed.
    if (const QString failure = norm.ConnectDB(dir.file("BaseNorm")); !failure.isEmpty()) {
        std::printf("%s\n", qPrintable(failure));
        return 1;
    }
    std::printf("Estimate: %zu items, %d resource lines, workbook %.1f MiB\n", sample.items.size(),
                sample.resourceCount, double(QFileInfo(file).size()) / 1048576);

    // The peak is reset after the fixtures are built and the base is connected. The peak figures
    // printed by the stages then cover only the road, on top of the connected base.
    ProcessMemory::resetPeak();
    std::printf("Before the road: peak %.1f MiB (the normative base connected)\n", ProcessMemory::peak());
    Stages stages;
    // Two passes run over the same estimate key 1, so the second load lands on the rows the first
    // pass left.
    for (const char *pass : {"first load", "load over the first"}) {
        std::printf("%s:\n", pass);
        // The reader and the parsed estimate are made anew in each pass. The second pass therefore
        // reads and recognises the file again instead of reusing the first grid.
        workbook::ExcelToGrid reader;
        ParsedSmeta parsed;
        stages.run("read the workbook", [&] { reader.ReadToGrid(file, QString(), ui); });
        stages.run("recognise the lines", [&] { parsed = ParseSmeta(reader.sgExcel(), SmetaLayout::Plain); });
        stages.run("load into SMETA.FDB", [&] {
            StoreLoadedSmeta(*smeta, 1, QStringLiteral("Смета для замера"), parsed, SmetaLayout::Plain, ui);
        });
        stages.run("process", [&] { ProcessSmeta(*smeta, norm, 1, ui); });
        stages.total("the whole road");
        // The check runs after the pass has been timed and totalled. A mismatch in the first pass
        // ends the run before the second pass starts.
        if (parsed.resourceCount != sample.resourceCount) {
            std::printf("recognised %d resource lines instead of %d\n", parsed.resourceCount, sample.resourceCount);
            return 1;
        }
    }
    // RDB$DATABASE holds a single row in Firebird, so this query returns exactly one row with the
    // three counts. Column 0 is the items, column 1 the resource lines, and column 2 the items
    // with TIPBOOK set.
    db::Cursor c = smeta->query("SELECT (SELECT COUNT(*) FROM SM_SMETA), (SELECT COUNT(*) FROM SM_RES), "
                                "(SELECT COUNT(*) FROM SM_SMETA WHERE TIPBOOK IS NOT NULL) FROM RDB$DATABASE");
    c.next();
    // The columns are printed in the order 0, 2, 1 to follow the wording of the text.
    std::printf("Processed: %d items (%d classified by the normative base), %d resource lines\n", c.toInt(0),
                c.toInt(2), c.toInt(1));
    return 0;
}
