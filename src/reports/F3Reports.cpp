/*
 * Produces the three act F3 reports: one estimate's month act, every estimate of an object, and
 * every object of the project. Each function builds a result file name and a TResultDocF3 and
 * reads figures through one AktFigureReader. It then prints rows built by the f3rows functions,
 * writes the amount in words with Print_Summa and calls SaveAndClose. Estimate, object and project
 * sums are accumulated with add() over the estimate, to-date and month figures. Only CountF3
 * appends the surcharge chain, which is built from the stored month totals and the coefficients.
 */
#include "reports/F3Reports.h"

#include "acts/AktMonthLines.h"
#include "acts/AktObekts.h"
#include "acts/AktSmetaHeader.h"
#include "calc/ItogStore.h"
#include "common/AppError.h"
#include "reports/F3Rows.h"
#include "reports/OverheadChain.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"
#include "reports/SummaToWords.h"

using namespace f3rows;

namespace {

// The keys of an act's estimate and month, plus the estimate name used in the heading row.
struct AktOfMonth
{
    int kodAktSmeta = 0, kodAktMonth = 0;
    QString smetaName;
};

AktOfMonth readAkt(db::Connection &work, int kodAkt)
{
    // A missing act throws AppError. A missing estimate header does not throw and only leaves the
    // name empty.
    const std::optional<AktRow> akt = FindAktRow(work, kodAkt);
    if (!akt)
        throw AppError(QStringLiteral("Акт с кодом %1 не найден.").arg(kodAkt));
    const std::optional<AktSmetaHeader> smeta = FindAktSmetaHeader(work, akt->KOD_AKT_SMETA);
    return {akt->KOD_AKT_SMETA, akt->KOD_AKT_MONTH, smeta ? smeta->SmName : QString()};
}

QString objectName(db::Connection &work, int kodObekt)
{
    const std::optional<AktObektInfoRec> obekt = FindAktObekt(work, kodObekt);
    if (!obekt)
        throw AppError(QStringLiteral("Объект с кодом %1 не найден.").arg(kodObekt));
    return obekt->ObName;
}

// Adds the estimate value, the value to date and the month value. Object and project totals are
// built this way.
void add(AktFigures &sum, const AktFigures &f)
{
    sum.estimate += f.estimate;
    sum.toDate += f.toDate;
    sum.month += f.month;
}

// All three reports spell amounts with the same SummaToWords flags.
QString wordsOf(Money amount)
{
    return SummaToWords(true, false, amount);
}

// An estimate's row, or with sections its heading and one row per section.
void printSmeta(TResultDocF3 &doc, AktFigureReader &source, const QString &n, const AktNamedRow &smeta,
                const AktSectionFigures &figures, bool showRazdel)
{
    // Without sections, one estimate row carries the whole-estimate figures under the Heading
    // kind. With sections, the heading holds only the number and name, and each section's row
    // takes its figures by section key.
    if (!showRazdel) {
        doc.Print_AktF3(estimate(n, smeta.name, figures.of(WholeRazdel)), Heading);
        return;
    }
    doc.Print_AktF3(heading(n, smeta.name), Heading);
    for (const AktRazdelRow &razdel : source.razdels(smeta.kod))
        doc.Print_AktF3(section(razdel, figures.of(razdel.kod)), Section);
}

} // namespace

QString CountF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt,
                const IDataType &koof, bool showRazdel)
{
    // The act is read first, so an unknown act throws before any document is constructed.
    const AktOfMonth akt = readAkt(work, kodAkt);
    const QString file = GetResultFileName(place.resultDir, info, ReportF3);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    AktFigureReader source(work);
    const AktSectionFigures figures = source.figures(akt.kodAktSmeta, akt.kodAktMonth);
    const AktFigures whole = figures.of(WholeRazdel);
    printSmeta(doc, source, QStringLiteral("1"), {akt.kodAktSmeta, akt.smetaName}, figures, showRazdel);
    doc.Print_AktF3(totals(QStringLiteral("ИТОГО"), whole), Totals);

    // The surcharges start from the month's stored totals by type. Equipment is included only when
    // the equipment total is not zero.
    const ItogAllType month = GetItogAllToMonth(work, akt.kodAktSmeta, WholeRazdel, akt.kodAktMonth).last;
    const bool withEquipment = month.at(itogObo).Summa != Money();
    const OverheadRows chain = OverheadChainRows(month, koof, withEquipment, whole.month);
    // Separator entries print an all-empty row. Each other entry puts its amount in the month
    // column.
    for (const OverheadRow &row : chain.rows) {
        if (row.separator)
            doc.Print_AktF3(F3Columns{}, Separator);
        else
            doc.Print_AktF3(amount(row.label, row.amount), Totals);
    }

    // The invoice amount is the chain's amount to pay, rounded to a whole amount before being put
    // into words.
    doc.Print_Summa(wordsOf(RoundToWhole(chain.toPay)));
    doc.SaveAndClose();
    return file;
}

QString CountObektF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodObekt,
                     int kodAktMonth, bool showRazdel)
{
    // An unknown object throws before the result file name is taken.
    const QString name = objectName(work, kodObekt);
    const QString file = GetResultFileName(place.resultDir, info, ReportF3Obekt);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    AktFigureReader source(work);
    doc.Print_AktF3(heading(QString(), name), Heading);
    AktFigures sum;
    // Estimates are numbered 1, 2, 3 and so on within the object.
    int n = 0;
    for (const AktNamedRow &smeta : source.smetas(kodObekt)) {
        const AktSectionFigures figures = source.figures(smeta.kod, kodAktMonth);
        const AktFigures whole = figures.of(WholeRazdel);
        printSmeta(doc, source, QString::number(++n), smeta, figures, showRazdel);
        // Without sections, each estimate is already a single row carrying its figures, so a
        // per-estimate totals row would repeat it.
        if (showRazdel)
            doc.Print_AktF3(totals(QStringLiteral("ИТОГО"), whole), Totals);
        add(sum, whole);
    }
    doc.Print_AktF3(totals(QStringLiteral("ИТОГО ПО ОБЪЕКТУ"), sum), Totals);

    // The object's invoice is for what has been done to date.
    doc.Print_Summa(wordsOf(sum.toDate));
    doc.SaveAndClose();
    return file;
}

QString CountStroykaF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                       int kodAktMonth)
{
    // The project report takes no key of its own and reads every object through ReadAktObekts.
    const QString file = GetResultFileName(place.resultDir, info, ReportF3Stroyka);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    AktFigureReader source(work);
    AktFigures all;
    // Each object gets a heading, one Section-kind row per estimate with its values done, and an
    // object totals row. The object sum then feeds the project total.
    for (const AktObektInfoRec &obekt : ReadAktObekts(work)) {
        doc.Print_AktF3(heading(QString(), obekt.ObName), Heading);
        AktFigures sum;
        int n = 0;
        for (const AktNamedRow &smeta : source.smetas(obekt.iKodObekt)) {
            const AktFigures whole = source.figures(smeta.kod, kodAktMonth).of(WholeRazdel);
            doc.Print_AktF3(projectEstimate(QString::number(++n), smeta.name, whole), Section);
            add(sum, whole);
        }
        doc.Print_AktF3(totals(QStringLiteral("ИТОГО"), sum), Totals);
        add(all, sum);
    }
    doc.Print_AktF3(totals(QStringLiteral("ВСЕГО ПО СТРОЙКЕ"), all), Totals);

    // The project invoice is the month's value, rounded to a whole amount.
    doc.Print_Summa(wordsOf(RoundToWhole(all.month)));
    doc.SaveAndClose();
    return file;
}
