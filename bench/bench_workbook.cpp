// Writes an estimate workbook of import size (2,000 items with 12,000 resource
// lines, about 14,000 rows of 10 columns, in the prepared layout) as .xlsx through
// libxlsxwriter, and as .xls and .ods through the fixture writers, then times the
// sheet reader on each and prints the time and the reader's peak memory.
#include "BenchScale.h"
#include "OdsFixtureWriter.h"
#include "ProcessMemory.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "WorkbookFixtures.h"
#include "XlsFixtureWriter.h"
#include "XlsxFixtureWriters.h"
#include "common/workbook/ExcelToGrid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace fixtures;

namespace {

// Each item is followed by this many resource rows; main multiplies the item count by it for the
// heading, so 2,000 items print 12,000 resource lines.
constexpr int resourcesPerItem = 6;

// The sheet has 12 heading rows, then 7 rows per item (the item row and its six resources), so
// 2,000 items end at row 12 + 2,000 × 7 = 14,012; item rows leave column 8 empty, resource rows
// fill columns 1 to 10.
FixtureWorkbook importSizeEstimate(int items)
{
    FixtureSheet sheet{QStringLiteral("ф5"), {}};
    for (int r = 1; r <= 12; ++r)
        sheet.cells.push_back(text(r, 1, QStringLiteral("Заголовок сметы, строка %1").arg(r)));
    // Item rows start right after the 12 heading rows; row is advanced once for the item and once
    // for each resource.
    int row = 13;
    for (int i = 1; i <= items; ++i) {
        const int itemRow = row++;
        // The quantity cycles through 1.5 to 17.5 with i % 17, and the price grows by 3.25 per
        // item: for i = 20 the quantity is 4.5 and the price 1065.
        const double quantity = 1.5 + i % 17;
        const double price = 1000 + i * 3.25;
        sheet.cells.insert(sheet.cells.end(), {
            text(itemRow, 1, QString::number(i)), text(itemRow, 2, QStringLiteral("Е01-01-%1-1").arg(i % 500, 3, 10, QChar(u'0'))),
            text(itemRow, 3, QStringLiteral("Р")), text(itemRow, 4, QStringLiteral("1")),
            text(itemRow, 5, QStringLiteral("Разработка грунта в отвал экскаваторами, группа грунтов %1").arg(i % 7)),
            text(itemRow, 6, QStringLiteral("1000 м3")), number(itemRow, 7, quantity), number(itemRow, 9, price),
            formula(itemRow, 10, QStringLiteral("G%1*I%1").arg(itemRow), quantity * price),
        });
        // Column 8 of a resource multiplies its own norm in G by the item's quantity in G of the
        // item row, and column 10 multiplies H by I, each formula passed with its computed value.
        for (int k = 1; k <= resourcesPerItem; ++k) {
            const int r = row++;
            // For i = 20 and k = 2 the norm is 0.5 + 0 = 0.5 and the resource price is 952.5.
            const double norm = 0.25 * k + i % 5;
            const double resourcePrice = 950.5 + k;
            sheet.cells.insert(sheet.cells.end(), {
                text(r, 1, QStringLiteral("%1.%2").arg(i).arg(k)), text(r, 2, QStringLiteral("1-100-%1").arg(k * 10 + i % 3)),
                text(r, 3, k % 2 ? QStringLiteral("Т") : QStringLiteral("М")), text(r, 4, QString::number(k)),
                text(r, 5, QStringLiteral("Ресурс %1 работы %2: рабочий строитель среднего разряда").arg(k).arg(i % 40)),
                text(r, 6, QStringLiteral("чел.-ч")), number(r, 7, norm),
                formula(r, 8, QStringLiteral("G%1*G%2").arg(r).arg(itemRow), norm * quantity), number(r, 9, resourcePrice),
                formula(r, 10, QStringLiteral("H%1*I%1").arg(r), norm * quantity * resourcePrice),
            });
        }
    }
    // A workbook holding just that one sheet.
    return {{sheet}};
}

// Processor time of the whole process, all threads included, in seconds.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Reads in a process of its own, so that the peak memory is the reader's alone.
// The processor time is shown beside the wall time, which a busy machine stretches.
int timeReading(const QString &path)
{
    ScriptedInteraction ui;
    workbook::ExcelToGrid reader;
    // Resident size before reading, so the reported peak is the growth of the high-water mark over
    // this.
    const double before = ProcessMemory::mebibytes("VmRSS:");
    QElapsedTimer t;
    t.start();
    double cpu = cpuSeconds();
    reader.ReadToGrid(path, QString(), ui);
    const double first = double(t.nsecsElapsed()) / 1e9;
    const double firstCpu = cpuSeconds() - cpu;
    // The peak is taken after the first read only; the later runs are timed but not measured for
    // memory.
    const double peak = ProcessMemory::mebibytes("VmHWM:") - before;
    double best = first;
    double bestCpu = firstCpu;
    // Two more reads after the first, so the "best of 3" in the output counts the first read too.
    for (int run = 0; run < 2; ++run) {
        t.restart();
        cpu = cpuSeconds();
        reader.ReadToGrid(path, QString(), ui);
        best = std::min(best, double(t.nsecsElapsed()) / 1e9);
        bestCpu = std::min(bestCpu, cpuSeconds() - cpu);
    }
    // The row and column counts are those the reader holds after its last read; the file size is
    // printed in units of 10^6 bytes.
    std::printf("  %-5s %5.2f MB file, %d rows x %d columns: first read %.3f s (processor %.3f s),"
                " best of 3 %.3f s (processor %.3f s), peak memory +%.0f MiB\n",
                qPrintable(QFileInfo(path).suffix()), double(QFileInfo(path).size()) / 1e6, reader.maxRow(),
                reader.sgExcel().columnCount(), first, firstCpu, best, bestCpu, peak);
    return 0;
}

// All three formats are written from the same book under the fixed names main later passes to
// --read.
void writeWorkbooks(const QString &folder, int items)
{
    const FixtureWorkbook book = importSizeEstimate(items);
    writeXlsxWithLibxlsxwriter(book, folder + QStringLiteral("/smeta.xlsx"), LxwMode::Normal);
    writeXls(book, folder + QStringLiteral("/smeta.xls"));
    writeOds(book, folder + QStringLiteral("/smeta.ods"));
}

} // namespace

// No arguments: write the workbooks in a temporary folder and time each.
// --write FOLDER: only write them; --read FILE: time reading one.
int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    const int items = scale(2000, 100);
    // Arguments are taken from QCoreApplication, after BenchScale has seen argc and argv.
    const QStringList args = app.arguments();
    // Only exactly three arguments select a mode; any other form falls through to the full run.
    if (args.size() == 3 && args[1] == u"--read")
        return timeReading(args[2]);
    if (args.size() == 3 && args[1] == u"--write") {
        writeWorkbooks(args[2], items);
        return 0;
    }
    // The temporary folder outlives every child read below, since the children read files inside
    // it.
    TempFolder folder;
    writeWorkbooks(folder.path(), items);
    std::printf("Sheet reader, %d items with %d resource lines:\n", items, items * resourcesPerItem);
    // Flushed before the children start, so the heading appears ahead of their forwarded output.
    std::fflush(stdout);
    for (const char *name : {"smeta.xlsx", "smeta.xls", "smeta.ods"}) {
        QProcess reading;
        // The child's output goes straight to this process's stdout and stderr.
        reading.setProcessChannelMode(QProcess::ForwardedChannels);
        reading.start(app.applicationFilePath(), {QStringLiteral("--read"), folder.file(QString::fromLatin1(name))});
        // Waits with no time limit; the files are read one at a time, each in a fresh process.
        reading.waitForFinished(-1);
        // A crash or a nonzero exit code ends the run with 1, leaving the remaining files unread.
        if (reading.exitStatus() != QProcess::NormalExit || reading.exitCode() != 0) {
            std::printf("reading %s failed\n", name);
            return 1;
        }
    }
    return 0;
}
