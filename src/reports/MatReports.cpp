/*
 * Writes two act statements. CountMat rebuilds the act's material list and passes its lines and
 * to-date figures to MatStatement, which prints each material group with its ИТОГО row, adds the
 * group's sums into a caller's MatSums and then prints a ВСЕГО row. This happens once for the four
 * general groups together and once for equipment. CountMex lists the machines of the act's
 * accumulated materials. Both save the document and return its file name.
 */
#include "reports/MatReports.h"

#include "acts/AktMatLines.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "calc/CountFun.h"
#include "calc/NakopMat.h"
#include "reports/ExcelDoc.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"

namespace {

// Values to date and of the month; the form shows the value to date in two column groups.
struct MatSums
{
    Money toDate, month;
};

struct MatGroup
{
    int resClass;
    const char *heading;
};

class MatStatement
{
public:
    // Holds references only: doc, lines and toMonth must outlive the statement, as they do inside
    // CountMat.
    MatStatement(TResultDocMatF3 &doc, const std::vector<AktMatLine> &lines, const QHash<int, MatToMonth> &toMonth)
        : m_doc(doc), m_lines(lines), m_toMonth(toMonth)
    {
    }

    // The group's rows with their "ИТОГО"; nothing when the act has none of its materials.
    void group(const MatGroup &g, MatSums &into)
    {
        F3Columns col;
        Money smeta;
        MatSums sums;
        // i numbers the printed rows and also tells whether the group has started, so the
        // separator and heading come before its first row only.
        int i = 0;
        for (const AktMatLine &m : m_lines) {
            if (KodVToClass(m.kodv) != g.resClass)
                continue;
            if (i == 0) {
                separator();
                section(QString::fromUtf8(g.heading));
            }
            const MatToMonth done = m_toMonth.value(m.kodAktMat);
            const Money price = done.averagePrice();
            const Money toDate = price * done.kol;
            // Only lines in the estimate count toward the month; the others show and add a zero
            // month amount.
            const Money month = m.inSmeta ? m.price * m.kol : Money();
            col = {QString::number(++i), m.name, m.unit, FloatText(m.kolSmeta), FloatText(m.kolSmeta),
                   MoneyText(m.summaSmeta), MoneyText(m.summaSmeta), FloatText(done.kol), MoneyText(price),
                   MoneyText(toDate), FloatText(done.kol), MoneyText(price), MoneyText(toDate), FloatText(m.kol),
                   MoneyText(m.price), MoneyText(month)};
            m_doc.Print_MatF3(col, 3);
            smeta += m.summaSmeta;
            sums.toDate += toDate;
            sums.month += month;
        }
        if (i == 0)
            return;
        col = {};
        col[1] = QStringLiteral("ИТОГО");
        // The ИТОГО carries the estimate sum in columns 5 and 6, the to-date sum in 9 and 12 and
        // the month sum in 15.
        col[5] = col[6] = MoneyText(smeta);
        sumColumns(col, sums);
        m_doc.Print_MatF3(col, 2);
        // The group's sums reach the caller's totals only after its ИТОГО is printed; a group with
        // no materials adds nothing.
        into.toDate += sums.toDate;
        into.month += sums.month;
    }

    void total(const MatSums &sums)
    {
        separator();
        F3Columns col;
        col[1] = QStringLiteral("ВСЕГО");
        sumColumns(col, sums);
        m_doc.Print_MatF3(col, 2);
    }

private:
    static void sumColumns(F3Columns &col, const MatSums &sums)
    {
        col[9] = col[12] = MoneyText(sums.toDate);
        col[15] = MoneyText(sums.month);
    }
    void separator() { section({}); }
    void section(const QString &name)
    {
        F3Columns col;
        col[1] = name;
        m_doc.Print_MatF3(col, 0);
    }

    TResultDocMatF3 &m_doc;
    const std::vector<AktMatLine> &m_lines;
    const QHash<int, MatToMonth> &m_toMonth;
};

} // namespace

QString CountMat(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt)
{
    RebuildMaterials(work, kodAkt, place.ui);
    const QString file = GetResultFileName(place.resultDir, info, ReportMat);
    TResultDocMatF3 doc(file, info, place.workDir, place.ui);
    const std::vector<AktMatLine> lines = ReadAktMatLines(work, kodAkt);
    const std::optional<AktRow> akt = FindAktRow(work, kodAkt);
    const QHash<int, MatToMonth> toMonth = GetMatToMonthOfAkt(work, kodAkt, akt ? akt->KOD_AKT_MONTH : 0);
    MatStatement statement(doc, lines, toMonth);

    static const MatGroup materials[] = {{classMat, "ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ"},
                                         {classMetal, "МЕТАЛЛОКОСТРУКЦИИ"},
                                         {classKabel, "КАБЕЛЬНАЯ ПРОДУКЦИЯ"},
                                         {classImport, "ИМПОРТНЫЕ МАТЕРИАЛЫ"}};
    // general collects all four material groups, so a single ВСЕГО follows the last of them;
    // equipment has its own sums and ВСЕГО.
    MatSums general;
    for (const MatGroup &g : materials)
        statement.group(g, general);
    statement.total(general);

    MatSums equipment;
    statement.group({classObo, "ОБОРУДОВАНИЕ"}, equipment);
    // total prints its separator and ВСЕГО even when the equipment group printed no rows.
    statement.total(equipment);

    doc.SaveAndClose();
    return file;
}

QString CountMex(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt)
{
    const QString file = GetResultFileName(place.resultDir, info, ReportMex);
    TResultDocMex doc(file, info, place.workDir, place.ui);
    double kolSum = 0;
    Money summaSum;
    int n = 0;
    for (const NakopMatRow &m : ReadNakopMat(work, kodAkt)) {
        // Only machines with a non-zero quantity are listed; n numbers them from 1.
        if (KodVToClass(m.KODV) != classMash || m.KOL == 0)
            continue;
        doc.Print_Mex(QString::number(++n), m.KODR, m.Name, FloatText(m.KOL), {}, {}, MoneyText(m.PRICE),
                      MoneyText(m.Summa), 3);
        kolSum += m.KOL;
        summaSum += m.Summa;
    }
    // The ИТОГО row is printed even when no machine was listed.
    doc.Print_Mex({}, {}, QStringLiteral("ИТОГО"), FloatText(kolSum), {}, {}, {}, MoneyText(summaSum), 2);
    doc.SaveAndClose();
    return file;
}
