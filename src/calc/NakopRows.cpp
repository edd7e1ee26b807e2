/*
 * Reads the lines of one act and their resources in two queries and joins them in memory. A hash
 * maps each line's NAKOP_RAB key to its place in the vector. rabOf and resOf take the cursor
 * columns by position. A left join that finds no estimate row gives "-" texts and zero numbers.
 */
#include "calc/NakopRows.h"

#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <unordered_map>

using namespace nakop;

namespace {

const QString kDash = QStringLiteral("-");

QString rabSelect(bool names)
{
    // Without names, a typed NULL keeps column 12 in place, so every later index still holds and
    // Name reads as an empty text.
    return QStringLiteral("SELECT N.KOD, N.KOD_AKT, N.KOD_AKT_RAB, N.KOD_AKT_MAT, N.KOD_YEAR, N.KOD_MONTH, N.KOL, "
                          "N.PRICE, N.SUMMA, N.STATUS, R.KOD, R.KODE, %1, R.KODI, R.KODV, R.KOL, R.PRICE, R.NUM, "
                          "R.TIP, R.KOD_RAZDEL FROM NAKOP_RAB N LEFT JOIN AKT_RAB R ON R.KOD = N.KOD_AKT_RAB ")
        .arg(names ? QStringLiteral("R.NAME") : QStringLiteral("CAST(NULL AS VARCHAR(1))"));
}

// A resource row with its AKT_RES row, left joined: a resource whose estimate row is gone still shows.
// `from` names NAKOP_RES as S and whatever reaches it.
QString resSelect(bool names, const QString &from)
{
    // `%1` swaps the name column for a NULL in the same way, and `%2` is the caller's FROM clause,
    // which must name NAKOP_RES as S.
    return QStringLiteral("SELECT S.KOD, S.KOD_NAKOP_RAB, S.KOD_AKT_RES, S.KOD_AKT_MAT, S.RASHOD, S.PRICE, S.SUMMA, "
                          "S.STATUS_COUNT, A.KOD, A.KODR, A.KODM, %1, A.KODI, A.KODV, A.NORMAR "
                          "FROM %2 LEFT JOIN AKT_RES A ON A.KOD = S.KOD_AKT_RES ")
        .arg(names ? QStringLiteral("A.NAME") : QStringLiteral("CAST(NULL AS VARCHAR(1))"), from);
}

NakopRabRow rabOf(const db::Cursor &c)
{
    NakopRabRow r;
    r.KOD = key(c, 0);
    r.KOD_AKT = key(c, 1);
    r.KOD_AKT_RAB = key(c, 2);
    r.KOD_AKT_MAT = key(c, 3);
    r.KOD_YEAR = key(c, 4);
    r.KOD_MONTH = key(c, 5);
    r.KOL = number(c, 6);
    r.PRICE = money(c, 7);
    r.SUMMA = money(c, 8);
    r.STATUS = key(c, 9);
    // Column 10 is R.KOD, which is NULL only when the left join found no AKT_RAB row.
    r.hasSmeta = !c.isNull(10);
    if (!r.hasSmeta) {
        // KodV and Tip stay empty, and the estimate numbers stay 0.
        r.KodE = r.Name = r.KodI = kDash;
        return r;
    }
    // The code is cut to 15 characters.
    r.KodE = text(c, 11).left(15);
    r.Name = text(c, 12);
    r.KodI = text(c, 13);
    r.KodV = text(c, 14);
    r.KolSmeta = number(c, 15);
    r.PriceSmeta = money(c, 16);
    r.NumSmeta = key(c, 17);
    r.Tip = text(c, 18);
    r.KodRazdel = key(c, 19);
    return r;
}

NakopResRow resOf(const db::Cursor &c)
{
    NakopResRow r;
    r.KOD = key(c, 0);
    r.KOD_NAKOP_RAB = key(c, 1);
    r.KOD_AKT_RES = key(c, 2);
    r.KOD_AKT_MAT = key(c, 3);
    r.RASHOD = number(c, 4);
    r.PRICE = money(c, 5);
    r.SUMMA = money(c, 6);
    r.STATUS_COUNT = key(c, 7);
    // Column 8 is A.KOD, NULL when the estimate resource is gone. NormaR then stays 0, so its
    // consumption works out to 0.
    if (c.isNull(8)) {
        r.KodR = r.KodM = r.Name = r.KodIName = kDash;
        return r;
    }
    // KodR keeps at most 6 characters, KodM 15 and KodIName 10.
    r.KodR = text(c, 9).left(6);
    r.KodM = text(c, 10).left(15);
    r.Name = text(c, 11);
    r.KodIName = text(c, 12).left(10);
    r.KodV = text(c, 13);
    r.NormaR = number(c, 14);
    return r;
}

} // namespace

RabLine NakopRabRow::rabLine() const
{
    // A line without an estimate row has NumSmeta 0, so its number text is "0".
    return {QString::number(NumSmeta), KodV, KOL, PRICE};
}

std::vector<ResLine> NakopRabRow::resLines() const
{
    std::vector<ResLine> lines;
    lines.reserve(resources.size());
    for (const NakopResRow &r : resources)
        lines.push_back({r.KodR, r.KodV, r.NormaR, r.RASHOD, r.PRICE, r.STATUS_COUNT});
    return lines;
}

std::vector<NakopRabRow> ReadNakopRows(db::Connection &work, int kodAkt, NakopReadOptions options)
{
    std::vector<NakopRabRow> rows;
    std::unordered_map<int, size_t> byKod;
    // The one-line filter is added to both queries, so the same parameter list serves both.
    const QString only = options.onlyKod != 0 ? QStringLiteral(" AND N.KOD = ?") : QString();
    std::vector<db::Value> params{int32_t(kodAkt)};
    if (options.onlyKod != 0)
        params.push_back(int32_t(options.onlyKod));
    // "+ 0": the act's lines are sorted once read; ordered by the key index, the engine
    // would walk the keys of every month's lines.
    db::Cursor c = work.query(
        rabSelect(options.names) + QStringLiteral("WHERE N.KOD_AKT = ?%1 ORDER BY N.KOD + 0").arg(only), params);
    while (c.next()) {
        rows.push_back(rabOf(c));
        byKod.emplace(rows.back().KOD, rows.size() - 1);
    }
    // The resource query is skipped when no resources are wanted or the act has no lines.
    if (!options.resources || rows.empty())
        return rows;
    // From the act's lines to their resources: the resources of other months are never read.
    // "N.KOD + 0" keeps that order on a large file, whose fresh indexes carry no statistics.
    db::Cursor r = work.query(
        resSelect(options.names, QStringLiteral("NAKOP_RAB N JOIN NAKOP_RES S ON S.KOD_NAKOP_RAB = N.KOD + 0")) +
            QStringLiteral("WHERE N.KOD_AKT = ?%1 ORDER BY S.KOD_NAKOP_RAB, S.KOD").arg(only),
        params);
    while (r.next()) {
        NakopResRow res = resOf(r);
        // The resource query uses the same WHERE on N, so each resource's line was read above and
        // `at` finds it.
        rows[byKod.at(res.KOD_NAKOP_RAB)].resources.push_back(std::move(res));
    }
    return rows;
}

std::vector<NakopResRow> ReadNakopResRows(db::Connection &work, int kodNakopRab)
{
    std::vector<NakopResRow> rows;
    // Always reads names, and orders resources by key.
    db::Cursor c = work.query(resSelect(true, QStringLiteral("NAKOP_RES S")) +
                                  QStringLiteral("WHERE S.KOD_NAKOP_RAB = ? ORDER BY S.KOD + 0"),
                              {int32_t(kodNakopRab)});
    while (c.next())
        rows.push_back(resOf(c));
    return rows;
}
