/*
 * Fills form F5 for one act. workRows prints each group, section and work line with the resources
 * it consumed. totalRows then prints, for each total type present, the month's cost categories,
 * followed by a grand total when more than one type has a non-zero first total, and finally the
 * surcharge chain. Rows are sent to Print_F5 with kind 0 for section-style lines and separators, 1
 * for resources, 2 for totals and 3 for work lines.
 */
#include "reports/F5Report.h"

#include "calc/CountFun.h"
#include "calc/ItogStore.h"
#include "calc/NakopRows.h"
#include "reports/ExcelDoc.h"
#include "reports/OverheadChain.h"
#include "reports/ReportText.h"
#include "reports/ResultFiles.h"

#include <optional>

namespace {

const QString Sum = QStringLiteral("СУМ");

// Indexed by total type minus one, in the same order as the loop in totalRows.
const char *const TypeHeadings[ItogTipCount] = {"ИТОГО ЗАТРАТ:", "ИТОГО ОБОРУДОВАНИЯ:", "ИТОГО МЕТАЛЛОКОНСТРУКЦИЙ:",
                                                "ИТОГО КАБЕЛЬНОЙ ПРОДУКЦИИ:", "ИТОГО ИМПОРТНЫХ МАТЕРИАЛОВ:"};

void separator(TResultDocF5 &doc)
{
    // A kind-0 row with an empty name acts as an empty separator line.
    doc.Print_F5({}, {}, {}, {}, {}, {}, {}, {}, 0);
}

void heading(TResultDocF5 &doc, const QString &name)
{
    doc.Print_F5({}, {}, name, {}, {}, {}, {}, {}, 2);
}

void amountRow(TResultDocF5 &doc, const QString &name, const QString &unit, const QString &summa)
{
    doc.Print_F5({}, {}, name, unit, {}, {}, {}, summa, 2);
}

// The cost categories of a totals record whose value is not 0, the last one labelled `last`.
void categoryRows(TResultDocF5 &doc, const ItogType &t, const QString &last)
{
    // Labour hours are tested as a plain number. Money categories are skipped when their units()
    // value is 0.
    if (t.Trud != 0)
        amountRow(doc, QStringLiteral("ЗАТРАТЫ ТРУДА РАБОЧИХ"), QStringLiteral("ЧЕЛ-ЧАС"), FloatText(t.Trud));
    const std::pair<const char *, Money> amounts[] = {
        {"ЗАРПЛАТА РАБОЧИХ", t.Zp},          {"ЭКСПЛУАТАЦИЯ МАШИН И МЕХАНИЗМОВ", t.Mash},
        {"СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ", t.Mat},   {"ОБОРУДОВАНИЕ", t.Obo},
        {"ТРАНСПОРТНЫЕ РАСХОДЫ", t.Transp},  {"ЗАГОТОВИТЕЛЬНО-СКЛАДСКИЕ", t.Sklad},
        {"ПЕРЕВОЗКА ГРУЗОВ", t.Per}};
    for (const auto &[label, value] : amounts) {
        if (value.units() != 0)
            amountRow(doc, QString::fromUtf8(label), Sum, MoneyText(value));
    }
    if (t.Summa.units() != 0)
        amountRow(doc, last, Sum, MoneyText(t.Summa));
}

void workRows(TResultDocF5 &doc, const std::vector<NakopRabRow> &lines)
{
    int a = 0;
    for (const NakopRabRow &line : lines) {
        ++a;
        const QString tip = line.Tip.trimmed();
        if (tip == u"G") {
            doc.Print_F5({}, {}, line.Name, {}, {}, {}, {}, {}, 0);
            continue;
        }
        if (tip == u"Z") {
            doc.Print_F5({}, {}, QStringLiteral("РАЗДЕЛ: ") + line.Name, {}, {}, {}, {}, {}, 0);
            continue;
        }
        if (line.KOL == 0)
            continue;
        doc.Print_F5(QString::number(a), line.KodE, line.Name, line.KodI, {}, FloatText(line.KOL),
                     MoneyText(line.PRICE), MoneyText(line.SUMMA), 3);
        int b = 0;
        for (const NakopResRow &res : line.resources) {
            // Resources with no consumption, or with a non-zero STATUS_COUNT, are left out. The
            // counter b counts only the printed resources, giving numbers such as 2.1 and 2.2.
            if (res.RASHOD == 0 || res.STATUS_COUNT != 0)
                continue;
            ++b;
            doc.Print_F5(QStringLiteral("%1.%2").arg(a).arg(b), res.KodR, res.Name, res.KodIName,
                         FloatText(res.NormaR), FloatText(res.RASHOD), MoneyText(res.PRICE), MoneyText(res.SUMMA),
                         1);
        }
    }
}

// The month's totals by type, the grand total and the surcharges.
void totalRows(TResultDocF5 &doc, db::Connection &work, int kodAkt, const IDataType &koof)
{
    // Gives one optional first total per type. An absent type prints nothing, and a type whose
    // first total is zero prints only a separator.
    const auto first = GetItogNakopFirstOfTypes(work, kodAkt);
    const ItogAllType whole = GetItogNakopAll(work, kodAkt, WholeRazdel);
    ItogAllType counted;
    int types = 0;
    for (int t = 1; t <= ItogTipCount; ++t) {
        const std::optional<Money> &summa = first[size_t(t - 1)];
        if (!summa)
            continue;
        separator(doc);
        if (summa->units() == 0)
            continue;
        ++types;
        heading(doc, QString::fromUtf8(TypeHeadings[t - 1]));
        // Only the types printed here are copied into counted, so the grand total and the
        // surcharges cover just those types.
        counted.at(t) = whole.at(t);
        categoryRows(doc, counted.at(t), QStringLiteral("ИТОГО"));
    }
    const ItogType grand = SumItogAll(counted);
    // A grand block appears only with at least two types. Its heading is printed only when the
    // grand sum is not zero.
    if (types > 1) {
        separator(doc);
        if (grand.Summa.units() != 0)
            heading(doc, QStringLiteral("ВСЕГО ЗАТРАТ:"));
        categoryRows(doc, grand, QStringLiteral("ВСЕГО"));
    }
    // The chain works on the counted types. Equipment is included only when the counted equipment
    // total is not zero.
    for (const OverheadRow &row : OverheadChainRows(counted, koof, grand.Obo.units() != 0, grand.Summa).rows) {
        if (row.separator)
            separator(doc);
        else
            amountRow(doc, row.label, Sum, MoneyText(row.amount));
    }
}

} // namespace

QString CountF5(db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info, int kodAkt,
                const IDataType &koof)
{
    const QString file = GetResultFileName(place.resultDir, info, ReportF5);
    TResultDocF5 doc(file, info, place.workDir, place.ui);
    // Work lines come before the totals, as the form lays them out.
    workRows(doc, ReadNakopRows(work, kodAkt));
    totalRows(doc, work, kodAkt, koof);
    doc.SaveAndClose();
    return file;
}
