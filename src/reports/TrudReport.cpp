/*
 * Writes the labour report of a project. For each object it writes a name row, one row per
 * estimate with the man-hours from that estimate's totals up to the month, and an object total. It
 * then writes a total for the project and saves the document under the result file name.
 */
#include "reports/TrudReport.h"

#include "acts/AktObekts.h"
#include "calc/ItogStore.h"
#include "reports/ExcelDoc.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"

QString CountSvodTrud(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info,
                      int kodAktMonth)
{
    const QString file = GetResultFileName(place.resultDir, info, ReportTrud);
    TResultDocTrud doc(file, info, place.workDir, place.ui);
    double stroyka = 0;
    for (const AktObektSmetas &obekt : ReadAktObektsWithSmetas(work)) {
        // The last argument gives the row kind as used here: 3 for an object's name, 1 for an
        // estimate, 2 for a total.
        doc.Print_Trud({}, obekt.obekt.ObName, {}, {}, {}, 3);
        double sum = 0;
        int n = 0;
        for (const AktSmetaRow &smeta : obekt.smetas) {
            const double trud = GetItogToMonth(work, smeta.KOD, kodAktMonth).last.Trud;
            doc.Print_Trud(QString::number(++n), smeta.NAME, ShareText(trud), {}, {}, 1);
            // Sums stay in double and are rounded to four decimals only when turned into text, so
            // a printed total need not equal the sum of the printed rows.
            sum += trud;
        }
        doc.Print_Trud({}, QStringLiteral("ИТОГО"), ShareText(sum), {}, {}, 2);
        stroyka += sum;
    }
    doc.Print_Trud({}, QStringLiteral("ВСЕГО ПО СТРОЙКЕ"), ShareText(stroyka), {}, {}, 2);
    doc.SaveAndClose();
    return file;
}
