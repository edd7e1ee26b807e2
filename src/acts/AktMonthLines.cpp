/*
 * Reads an act's own row and its lines for the month view, and sums a line's volume over the acts
 * of its estimate. ReadAktLines checks the act and can sum the earlier acts' volumes per estimate
 * line in one grouped query. It then wraps each NAKOP_RAB row with that open volume and its class
 * name. GetKolBefore and GetKolAll share kolOfLine, which adds an optional condition on the act
 * key to one query.
 */
#include "acts/AktMonthLines.h"

#include "calc/CountFun.h"
#include "calc/MonthError.h"
#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

#include <unordered_map>

using namespace nakop;

namespace {

// Adds column 0 over every row of the cursor; with no rows the sum is 0.
double sumOf(db::Cursor c)
{
    double sum = 0;
    while (c.next())
        sum += number(c, 0);
    return sum;
}

QString classNameOf(const QString &kodv)
{
    // A KodV the classifier rejects gets the unknown class's name, so one bad code does not stop
    // the listing.
    try {
        return ClassToName(KodVToClass(kodv));
    } catch (const KodVError &) {
        return ClassToName(classUnknown);
    }
}

// The line's rows reached from its estimate's acts (actCondition on A), never by the line:
// an index by the line would take every month's new rows all over it.
double kolOfLine(db::Connection &work, int kodAktRab, const QString &actCondition, const std::vector<db::Value> &params)
{
    // The line key comes first, followed by the parameters that actCondition's placeholders need,
    // in placeholder order.
    std::vector<db::Value> all{int32_t(kodAktRab)};
    all.insert(all.end(), params.begin(), params.end());
    return sumOf(work.query(QStringLiteral("SELECT N.KOL FROM AKT_RAB R JOIN AKT A ON A.KOD_AKT_SMETA = R.KOD_AKT_SMETA "
                                           "JOIN NAKOP_RAB N ON N.KOD_AKT = A.KOD + 0 AND N.KOD_AKT_RAB = R.KOD + 0 "
                                           "WHERE R.KOD = ?%1")
                                .arg(actCondition),
                            all));
}

} // namespace

AktRow ReadAktRow(db::Connection &work, int kodAkt)
{
    // FindAktRow reads the row; this wrapper turns a missing act into MonthError.
    const std::optional<AktRow> akt = FindAktRow(work, kodAkt);
    if (!akt)
        throw MonthError::aktNotFound(kodAkt);
    return *akt;
}

std::optional<AktRow> FindAktRow(db::Connection &work, int kodAkt)
{
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, NUM, NAME, KOD_AKT_SMETA, KOD_AKT_YEAR, KOD_AKT_MONTH FROM AKT "
                                             "WHERE KOD = ?"),
                              {int32_t(kodAkt)});
    if (!c.next())
        return std::nullopt;
    return AktRow{key(c, 0), text(c, 1), text(c, 2), key(c, 3), key(c, 4), key(c, 5)};
}

void CheckAktSmeta(db::Connection &work, int kodAktSmeta)
{
    db::Cursor c = work.query(QStringLiteral("SELECT KOD FROM AKT_SMETA WHERE KOD = ?"), {int32_t(kodAktSmeta)});
    if (!c.next())
        throw MonthError::aktSmetaNotFound(kodAktSmeta);
}

std::vector<AktLine> ReadAktLines(db::Connection &work, int kodAkt, NakopReadOptions options, bool remaining)
{
    // ReadAktRow throws for a missing act and supplies the estimate key for the sum of earlier
    // acts.
    const AktRow akt = ReadAktRow(work, kodAkt);
    std::unordered_map<int, double> before;
    if (remaining) {
        // From the estimate's earlier acts to their lines ("A.KOD + 0" keeps that order): an IN
        // over the acts, or the engine's own order on a large file, would read every month's lines.
        db::Cursor c = work.query(QStringLiteral("SELECT N.KOD_AKT_RAB, SUM(N.KOL) FROM AKT A JOIN NAKOP_RAB N ON "
                                                 "N.KOD_AKT = A.KOD + 0 WHERE A.KOD_AKT_SMETA = ? AND A.KOD < ? "
                                                 "GROUP BY N.KOD_AKT_RAB"),
                                  {int32_t(akt.KOD_AKT_SMETA), int32_t(kodAkt)});
        while (c.next())
            before.emplace(key(c, 0), number(c, 1));
        c.close();
    }

    std::vector<AktLine> lines;
    for (NakopRabRow &row : ReadNakopRows(work, kodAkt, options)) {
        AktLine line;
        // Only lines with an estimate line get KolOstatok; "earlier" means a smaller act key. For
        // example, KolSmeta 10 with 3 and 2.5 in earlier acts gives 4.5.
        if (remaining && row.hasSmeta) {
            const auto done = before.find(row.KOD_AKT_RAB);
            line.KolOstatok = RoundKol(row.KolSmeta - (done == before.end() ? 0.0 : done->second));
        }
        line.Mat_Tip_Name = classNameOf(row.KodV);
        // Mat_Tip_Name is taken from KodV before the row is moved into the line.
        line.row = std::move(row);
        lines.push_back(std::move(line));
    }
    return lines;
}

double GetKolBefore(db::Connection &work, int kodAktRab, int kodAkt, bool including)
{
    // For acts with keys 5, 8 and 12 and kodAkt 8, including sums the acts 5 and 8; otherwise it
    // sums act 5 only.
    return kolOfLine(work, kodAktRab, including ? QStringLiteral(" AND A.KOD <= ?") : QStringLiteral(" AND A.KOD < ?"),
                     {int32_t(kodAkt)});
}

double GetKolAll(db::Connection &work, int kodAktRab)
{
    // No condition and no extra parameters, so every act of the line's estimate counts.
    return kolOfLine(work, kodAktRab, QString(), {});
}
