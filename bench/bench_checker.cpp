// Checks an estimate workbook of 10,000 lines (rates of a realistic normative base,
// each followed by its resources) arithmetically and against that base (50,000
// rates, 500,000 rate resources, 60,000 materials), and prints the time of reading
// the sheet, of each check and of writing the check workbook.
#include "BenchScale.h"
#include "ProcessMemory.h"
#include "TempFolder.h"
#include "XlsxFixtureWriters.h"
#include "checker/BatchInteraction.h"
#include "checker/CheckExport.h"
#include "checker/SmetaCheck.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

using namespace verdix;

namespace {

// The estimate's form of a base code: Cyrillic Е and zeros in front of the numbers.
QString estimateCode(const QString &kodE)
{
    // Drops the first character and splits the rest at hyphens, padding each part with zeros; e.g.
    // "E6-1-12" becomes "Е06-01-012". A missing part becomes 00 or 000.
    const QStringList parts = kodE.mid(1).split(u'-');
    return QStringLiteral("Е%1-%2-%3")
        .arg(parts.value(0).toInt(), 2, 10, QLatin1Char('0'))
        .arg(parts.value(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(parts.value(2).toInt(), 3, 10, QLatin1Char('0'));
}

// Builds one sheet named Смета with a "№" header in row 1. Each rate line is followed by that
// rate's resources from the base, until lineCount lines, resource lines included, are written. The
// last rate may therefore lose some of its resources.
fixtures::FixtureWorkbook estimate(const NormBaseContent &base, int lineCount)
{
    using namespace fixtures;
    FixtureSheet sheet{QStringLiteral("Смета"), {text(1, 1, QStringLiteral("№"))}};
    // Resources grouped by rate code, pointing into base, which must outlive the loop.
    std::multimap<QString, const NormRateResource *> resources;
    for (const NormRateResource &r : base.rateResources)
        resources.emplace(r.KodE, &r);
    int row = 2;
    int lines = 0;
    // Stepping by 37 modulo the number of rates spreads the chosen rates over the whole base and
    // wraps around when the index passes its end.
    for (size_t i = 0; lines < lineCount; i += 37) {
        const NormRate &rate = base.rates[i % base.rates.size()];
        // The rate's number is its sheet row, so its resources are numbered e.g. "5.1", "5.2".
        const int rateNumber = row;
        // Quantities run from 1 to 13.25 in quarters.
        const double quantity = 1 + double(i % 50) / 4;
        sheet.cells.push_back(text(row, 1, QString::number(rateNumber)));
        sheet.cells.push_back(text(row, 2, estimateCode(rate.KodE)));
        sheet.cells.push_back(text(row, 3, rate.NameP.left(200)));
        sheet.cells.push_back(text(row, 4, QStringLiteral("м3")));
        sheet.cells.push_back(number(row, 5, quantity));
        sheet.cells.push_back(number(row, 7, 1250.5));
        // On every seventh step the sum is one more than price × quantity, so it does not match
        // the product.
        sheet.cells.push_back(number(row, 8, 1250.5 * quantity + (i % 7 == 0 ? 1 : 0)));
        ++row;
        ++lines;
        int k = 1;
        const auto [from, to] = resources.equal_range(rate.KodE);
        for (auto it = from; it != to && lines < lineCount; ++it, ++k) {
            const NormRateResource &r = *it->second;
            // The second resource of a rate gets 1.1 times its base norm, so it differs from the
            // base.
            const double norm = k == 2 ? r.NormaR * 1.1 : r.NormaR;
            sheet.cells.push_back(text(row, 1, QStringLiteral("%1.%2").arg(rateNumber).arg(k)));
            sheet.cells.push_back(text(row, 2, QString::number(r.KodR.toInt()))); // leading zeros lost, as in estimates
            sheet.cells.push_back(text(row, 3, QStringLiteral("Ресурс %1").arg(r.KodR)));
            sheet.cells.push_back(text(row, 4, QStringLiteral("т")));
            sheet.cells.push_back(number(row, 5, norm));
            sheet.cells.push_back(number(row, 6, norm * quantity));
            sheet.cells.push_back(number(row, 7, 10.25));
            sheet.cells.push_back(number(row, 8, 10.25 * norm * quantity));
            ++row;
            ++lines;
        }
    }
    return {{sheet}};
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Times on the clock and in this thread's processor time, which says more on a
// machine shared with other work.
class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart()
    {
        m_clock.start();
        m_cpu = threadCpuSeconds();
    }
    // "0.123 s (0.100 s of processor time)", and starts again.
    QByteArray lap()
    {
        // Wall time since the last start, then this thread's processor time over the same span,
        // both to three decimals.
        const QByteArray text = QStringLiteral("%1 s (%2 s of processor time)")
                                    .arg(double(m_clock.nsecsElapsed()) / 1e9, 0, 'f', 3)
                                    .arg(threadCpuSeconds() - m_cpu, 0, 'f', 3)
                                    .toUtf8();
        restart();
        return text;
    }

private:
    QElapsedTimer m_clock;
    double m_cpu = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    QCoreApplication app(argc, argv);
    TempFolder folder;
    // Full base: 50,000 rates and 60,000 materials; with --quick, 2,000 of each. The middle value
    // 10 is the same in both runs.
    const NormBaseContent content = DemoNormBase::make({scale(50000, 2000), 10, scale(60000, 2000)});
    NormBaseWriter::write(folder.file(QStringLiteral("BaseNorm")), content);
    const QString path = folder.file(QStringLiteral("смета.xlsx"));
    // The workbook has 10,000 lines, or 500 with --quick.
    fixtures::writeXlsxWithLibxlsxwriter(estimate(content, scale(10000, 500)), path, fixtures::LxwMode::Normal);
    TfmDMBaseNorm base;
    // An empty message means connected.
    const QString failure = base.ConnectDB(folder.file(QStringLiteral("BaseNorm")), TfmDMBaseNorm::Units::Open);
    if (!failure.isEmpty()) {
        std::printf("Not connected: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("Base: %zu rates, %zu rate resources, %zu materials\n", content.rates.size(),
                content.rateResources.size(), content.materials.size());

    QTextStream err(stderr);
    BatchInteraction ui(err);
    SmetaCheck check;
    Stopwatch t;
    // The stopwatch started just before this call, so the first lap is the reading of the sheet.
    check.OpenSmeta(path, QStringLiteral("Смета"), ui);
    std::printf("Sheet of %zu rows read in %s\n", check.mtbLoad().size(), t.lap().constData());
    check.CheckFormula(false, ui);
    std::printf("Arithmetic check of %zu lines: %s (target: under 2 s)\n", check.mtbCheckMath().size(), t.lap().constData());
    check.CheckBase(base, ui);
    std::printf("Check against the base, %zu rows: %s (target: under 2 s)\n", check.mtbCheckBase().size(),
                t.lap().constData());
    // Counts the rows by their KOD_OK value; slot 0 is not printed.
    int marks[5] = {};
    for (const CheckBaseRow &row : check.mtbCheckBase())
        ++marks[row.KOD_OK];
    std::printf("  KOD_OK 1: %d, 2: %d, 3: %d, 4: %d\n", marks[1], marks[2], marks[3], marks[4]);
    // Restarted so the counting above is left out of the writing time.
    t.restart();
    WriteCheckWorkbook(folder.file(QStringLiteral("EX-смета.xlsx")), check.mtbCheckMath(), check.mtbCheckBase(), ui);
    std::printf("Check workbook written in %s\n", t.lap().constData());
    // VmHWM is the peak resident memory of the process.
    std::printf("Peak memory: %.0f MiB\n", ProcessMemory::mebibytes("VmHWM:"));
    return 0;
}
