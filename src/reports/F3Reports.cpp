#include "reports/F3Reports.h"

#include "calc/ItogStore.h"
#include "common/AppError.h"
#include "common/db/Connection.h"
#include "reports/F3Rows.h"
#include "reports/OverheadChain.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"
#include "reports/SummaToWords.h"

using namespace f3rows;

namespace {

struct AktOfMonth
{
    int kodAktSmeta = 0, kodAktMonth = 0;
    QString smetaName;
};

AktOfMonth readAkt(db::Connection &work, int kodAkt)
{
    db::Cursor c = work.query(QStringLiteral("SELECT A.KOD_AKT_SMETA, A.KOD_AKT_MONTH, S.NAME FROM AKT A "
                                             "LEFT JOIN AKT_SMETA S ON S.KOD = A.KOD_AKT_SMETA WHERE A.KOD = ?"),
                              {int32_t(kodAkt)});
    if (!c.next())
        throw AppError(QStringLiteral("Акт с кодом %1 не найден.").arg(kodAkt));
    return {c.isNull(0) ? 0 : c.toInt(0), c.isNull(1) ? 0 : c.toInt(1), c.isNull(2) ? QString() : c.toString(2)};
}

QString objectName(db::Connection &work, int kodObekt)
{
    db::Cursor c = work.query(QStringLiteral("SELECT NAME FROM AKT_OBEKT WHERE KOD = ?"), {int32_t(kodObekt)});
    if (!c.next())
        throw AppError(QStringLiteral("Объект с кодом %1 не найден.").arg(kodObekt));
    return c.isNull(0) ? QString() : c.toString(0);
}

std::vector<F3Named> objects(db::Connection &work)
{
    std::vector<F3Named> result;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, NAME FROM AKT_OBEKT ORDER BY NUM, KOD"));
    while (c.next())
        result.push_back({c.toInt(0), c.isNull(1) ? QString() : c.toString(1)});
    return result;
}

void add(F3Figures &sum, const F3Figures &f)
{
    sum.estimate += f.estimate;
    sum.toDate += f.toDate;
    sum.month += f.month;
}

QString wordsOf(Money amount)
{
    return SummaToWords(true, false, amount);
}

// An estimate's row, or with sections its heading and one row per section.
void printSmeta(TResultDocF3 &doc, F3Source &source, const QString &n, const F3Named &smeta,
                const F3SectionFigures &figures, bool showRazdel)
{
    if (!showRazdel) {
        doc.Print_AktF3(estimate(n, smeta.name, figures.of(WholeRazdel)), Heading);
        return;
    }
    doc.Print_AktF3(heading(n, smeta.name), Heading);
    for (const F3Razdel &razdel : source.razdels(smeta.kod))
        doc.Print_AktF3(section(razdel, figures.of(razdel.kod)), Section);
}

} // namespace

QString CountF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt,
                const IDataType &koof, bool showRazdel)
{
    const AktOfMonth akt = readAkt(work, kodAkt);
    const QString file = GetResultFileName(place.resultDir, info, ReportF3);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    F3Source source(work);
    const F3SectionFigures figures = source.figures(akt.kodAktSmeta, akt.kodAktMonth);
    const F3Figures whole = figures.of(WholeRazdel);
    printSmeta(doc, source, QStringLiteral("1"), {akt.kodAktSmeta, akt.smetaName}, figures, showRazdel);
    doc.Print_AktF3(totals(QStringLiteral("ИТОГО"), whole), Totals);

    const ItogAllType month = GetItogAllToMonth(work, akt.kodAktSmeta, WholeRazdel, akt.kodAktMonth).last;
    const bool withEquipment = month.at(itogObo).Summa != Money();
    const OverheadRows chain = OverheadChainRows(month, koof, withEquipment, whole.month);
    for (const OverheadRow &row : chain.rows) {
        if (row.separator)
            doc.Print_AktF3(F3Columns{}, Separator);
        else
            doc.Print_AktF3(amount(row.label, row.amount), Totals);
    }

    doc.Print_Summa(wordsOf(RoundToWhole(chain.toPay)));
    doc.SaveAndClose();
    return file;
}

QString CountObektF3(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodObekt,
                     int kodAktMonth, bool showRazdel)
{
    const QString name = objectName(work, kodObekt);
    const QString file = GetResultFileName(place.resultDir, info, ReportF3Obekt);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    F3Source source(work);
    doc.Print_AktF3(heading(QString(), name), Heading);
    F3Figures sum;
    int n = 0;
    for (const F3Named &smeta : source.smetas(kodObekt)) {
        const F3SectionFigures figures = source.figures(smeta.kod, kodAktMonth);
        const F3Figures whole = figures.of(WholeRazdel);
        printSmeta(doc, source, QString::number(++n), smeta, figures, showRazdel);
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
    const QString file = GetResultFileName(place.resultDir, info, ReportF3Stroyka);
    TResultDocF3 doc(file, info, place.workDir, place.ui);

    F3Source source(work);
    F3Figures all;
    for (const F3Named &obekt : objects(work)) {
        doc.Print_AktF3(heading(QString(), obekt.name), Heading);
        F3Figures sum;
        int n = 0;
        for (const F3Named &smeta : source.smetas(obekt.kod)) {
            const F3Figures whole = source.figures(smeta.kod, kodAktMonth).of(WholeRazdel);
            doc.Print_AktF3(projectEstimate(QString::number(++n), smeta.name, whole), Section);
            add(sum, whole);
        }
        doc.Print_AktF3(totals(QStringLiteral("ИТОГО"), sum), Totals);
        add(all, sum);
    }
    doc.Print_AktF3(totals(QStringLiteral("ВСЕГО ПО СТРОЙКЕ"), all), Totals);

    doc.Print_Summa(wordsOf(RoundToWhole(all.month)));
    doc.SaveAndClose();
    return file;
}
