/*
 * Builds the comparative summary of an estimate. SvodMonths turns every AKT_MONTH row into a
 * numbered column group. CreateAktSvod first reads, in one query each, the act values of the
 * estimate's lines and of their resources into hashes keyed by (month key, row key). It also reads
 * the estimate's resources into a vector grouped by line. It then walks AKT_RAB in key order and
 * appends each line followed by its resources, numbered "line.k". fillMonths fills each row's
 * month columns from the matching hash and adds the row's amounts to the month totals.
 * SvodColumnTitles lays out the grid headers to match that column order.
 */
#include "calc/AktSvod.h"

#include "calc/NakopValues.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

#include <QHash>

using namespace nakop;

namespace {

// The summary keeps 512 characters of a name; read as text, the names need no blob per row.
const QString kName = QStringLiteral("CAST(SUBSTRING(%1.NAME FROM 1 FOR 512) AS VARCHAR(512))");

// The first act row of each (month key, estimate row key), as the acts hold them.
using MonthKey = QPair<int, int>;
using MonthValues = QHash<MonthKey, SvodMonthValues>;

// "+ 0": the joins run from the estimate's acts, and the rows are sorted once read; on a
// large file the engine would otherwise walk the rows of every estimate of the project.
MonthValues rabVolumes(db::Connection &work, int kodAktSmeta)
{
    // Rows come in act-line key order and the first row of a key is kept, so the act line with the
    // lowest key gives the month's values.
    MonthValues values;
    db::Cursor c = work.query(QStringLiteral("SELECT A.KOD_AKT_MONTH, N.KOD_AKT_RAB, N.KOL, N.PRICE "
                                             "FROM AKT A JOIN NAKOP_RAB N ON N.KOD_AKT = A.KOD + 0 "
                                             "WHERE A.KOD_AKT_SMETA = ? ORDER BY N.KOD + 0"),
                              {int32_t(kodAktSmeta)});
    while (c.next()) {
        const MonthKey k{key(c, 0), key(c, 1)};
        if (values.contains(k))
            continue;
        // SUMMA is left empty here and computed on the next line instead of being read.
        SvodMonthValues v{number(c, 2), money(c, 3), {}};
        // The amount of an act line as this view reads it: price times volume.
        v.SUMMA = v.PRICE * v.KOL;
        values.insert(k, v);
    }
    return values;
}

MonthValues resVolumes(db::Connection &work, int kodAktSmeta)
{
    MonthValues values;
    db::Cursor c = work.query(QStringLiteral("SELECT A.KOD_AKT_MONTH, S.KOD_AKT_RES, S.RASHOD, S.PRICE, S.SUMMA "
                                             "FROM AKT A JOIN NAKOP_RAB N ON N.KOD_AKT = A.KOD + 0 "
                                             "JOIN NAKOP_RES S ON S.KOD_NAKOP_RAB = N.KOD + 0 "
                                             "WHERE A.KOD_AKT_SMETA = ? ORDER BY S.KOD + 0"),
                              {int32_t(kodAktSmeta)});
    while (c.next()) {
        const MonthKey k{key(c, 0), key(c, 1)};
        // Same first-row-wins rule as for lines, but a resource keeps its stored SUMMA.
        if (!values.contains(k))
            values.insert(k, {number(c, 2), money(c, 3), money(c, 4)});
    }
    return values;
}

struct ResOfRab
{
    SvodRow row;
    int rab = 0;
};

std::vector<ResOfRab> resources(db::Connection &work, int kodAktSmeta)
{
    // Sorting by line, then resource key, makes each line's resources contiguous and in key order,
    // which the scan in CreateAktSvod relies on.
    std::vector<ResOfRab> out;
    // From the estimate's lines ("R.KOD + 0"), not from the resources of the whole project.
    db::Cursor c = work.query(QStringLiteral("SELECT S.KOD, S.KOD_AKT_RAB, S.KODR, S.TIP, ") + kName.arg(QStringLiteral("S")) +
                                  QStringLiteral(", S.KODI, S.RASHOD, S.PRICE, S.SUMMA FROM AKT_RAB R "
                                                 "JOIN AKT_RES S ON S.KOD_AKT_RAB = R.KOD + 0 "
                                                 "WHERE R.KOD_AKT_SMETA = ? ORDER BY S.KOD_AKT_RAB, S.KOD"),
                              {int32_t(kodAktSmeta)});
    while (c.next()) {
        ResOfRab r;
        r.row.KOD = key(c, 0);
        r.rab = key(c, 1);
        r.row.isResource = true;
        r.row.KODE = text(c, 2);
        r.row.TIP = text(c, 3).trimmed();
        r.row.NAME = text(c, 4);
        r.row.KODI = text(c, 5);
        r.row.KOL = number(c, 6);
        r.row.PRICE = money(c, 7);
        r.row.SUMMA = money(c, 8);
        out.push_back(std::move(r));
    }
    return out;
}

// Month columns, totals and differences of one row; the month totals grow by its amounts.
void fillMonths(SvodRow &row, const MonthValues &values, AktSvod &svod)
{
    // The resize gives each month a zero entry, so months without an act add nothing below.
    row.months.resize(svod.months.size());
    for (size_t n = 0; n < svod.months.size(); ++n) {
        const auto found = values.constFind({svod.months[n].KodAktMonth, row.KOD});
        if (found != values.cend())
            row.months[n] = *found;
        row.ITOG_KOL += row.months[n].KOL;
        row.ITOG_SUMMA += row.months[n].SUMMA;
        // Every row passed in, line or resource, adds to the month's footer total.
        svod.monthTotals[n] += row.months[n].SUMMA;
    }
    // Rounded as a stored quantity, so that sums of binary fractions do not show a difference of 1e-16.
    row.ITOG_KOL = RoundKol(row.ITOG_KOL);
    row.DIF_KOL = RoundKol(row.ITOG_KOL - row.KOL);
    // For example, an estimate KOL of 10 done as 4 and 5 gives ITOG_KOL 9 and DIF_KOL -1.
    row.DIF_SUMMA = row.ITOG_SUMMA - row.SUMMA;
}

} // namespace

std::vector<SvodMonthRec> SvodMonths(db::Connection &work, const MonthNameFun &monthName)
{
    std::vector<SvodMonthRec> months;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, KOD_MONTH FROM AKT_MONTH ORDER BY KOD"));
    while (c.next()) {
        // n is the 1-based position in key order, so the third month read gets KOL_3, PRICE_3 and
        // SUMMA_3.
        const QString n = QString::number(months.size() + 1);
        const int code = key(c, 1);
        months.push_back({key(c, 0), code, monthName(code).toUpper(), QStringLiteral("KOL_") + n,
                          QStringLiteral("PRICE_") + n, QStringLiteral("SUMMA_") + n});
    }
    return months;
}

AktSvod CreateAktSvod(db::Connection &work, int kodAktSmeta, bool withRows, const MonthNameFun &monthName,
                      UserInteraction &ui)
{
    AktSvod svod;
    svod.months = SvodMonths(work, monthName);
    // Each month gets a zero total, so fillMonths can index monthTotals by column.
    svod.monthTotals.assign(svod.months.size(), Money());
    // Without rows the result has only the columns and zero month totals.
    if (!withRows)
        return svod;

    const MonthValues rabValues = rabVolumes(work, kodAktSmeta);
    const MonthValues resValues = resVolumes(work, kodAktSmeta);
    std::vector<ResOfRab> res = resources(work, kodAktSmeta);
    // The count of lines is the progress range; it stays 0 if the query returns no row.
    int lineCount = 0;
    {
        db::Cursor c = work.query(QStringLiteral("SELECT COUNT(*) FROM AKT_RAB WHERE KOD_AKT_SMETA = ?"),
                                  {int32_t(kodAktSmeta)});
        if (c.next())
            lineCount = key(c, 0);
    }
    ProgressScope progress(ui, lineCount);
    QHash<int, size_t> firstRes; // a line's first resource in res
    for (size_t i = res.size(); i-- > 0;)
        firstRes.insert(res[i].rab, i);

    db::Cursor c = work.query(QStringLiteral("SELECT R.KOD, R.NUM, R.KODE, R.TIP, ") + kName.arg(QStringLiteral("R")) +
                                  QStringLiteral(", R.KODI, R.KOL, R.PRICE, R.SUMMA FROM AKT_RAB R "
                                                 "WHERE R.KOD_AKT_SMETA = ? ORDER BY R.KOD"),
                              {int32_t(kodAktSmeta)});
    while (c.next()) {
        progress.step();
        SvodRow line;
        line.KOD = key(c, 0);
        line.NUM = text(c, 1);
        line.KODE = text(c, 2);
        line.TIP = text(c, 3).trimmed();
        line.NAME = text(c, 4);
        line.KODI = text(c, 5);
        line.KOL = number(c, 6);
        line.PRICE = money(c, 7);
        line.SUMMA = money(c, 8);
        fillMonths(line, rabValues, svod);
        // These three totals grow only from line rows.
        svod.totalSumma += line.SUMMA;
        svod.totalItogSumma += line.ITOG_SUMMA;
        svod.totalDifSumma += line.DIF_SUMMA;
        // NUM and KOD are copied before the line is moved into rows.
        const QString num = line.NUM;
        const int rab = line.KOD;
        svod.rows.push_back(std::move(line));

        const auto first = firstRes.constFind(rab);
        if (first == firstRes.cend())
            continue;
        int k = 0;
        // The scan stops at the first resource that belongs to another line.
        for (size_t i = *first; i < res.size() && res[i].rab == rab; ++i) {
            // Each resource row is moved out exactly once, because each line's resources are
            // visited only by that line.
            SvodRow row = std::move(res[i].row);
            // For example, the resources of line "12" become "12.1", "12.2" and so on.
            row.NUM = num + u'.' + QString::number(++k);
            fillMonths(row, resValues, svod);
            svod.rows.push_back(std::move(row));
        }
    }
    return svod;
}

QStringList SvodColumnTitles(const AktSvod &svod)
{
    QStringList titles{QStringLiteral("Смета|Код "),        QStringLiteral("Смета|№ "),
                       QStringLiteral("Смета|Обоснование"), QStringLiteral("Смета|Тип"),
                       QStringLiteral("Смета|Наименование"), QStringLiteral("Смета|Ед.изм."),
                       QStringLiteral("Смета|Кол-во"),      QStringLiteral("Смета|Цена"),
                       QStringLiteral("Смета|Сумма")};
    // The titles are nine estimate columns, three per month, then four totals; for example, 2
    // months give 19 titles.
    for (const SvodMonthRec &m : svod.months)
        titles << m.stAkt + QStringLiteral("| Кол ") << m.stAkt + QStringLiteral("| Цена ")
               << m.stAkt + QStringLiteral("| Сумма ");
    titles << QStringLiteral("Всего выполненно| Кол ") << QStringLiteral("Всего выполненно| Сумма ")
           << QStringLiteral("Разница | Кол ") << QStringLiteral("Разница | Сумма ");
    return titles;
}
