/*
 * Builds the M29 report table from one estimate. It first finds the year of the project's latest
 * month and reads the volumes of that year's act lines by month, both outside the transaction.
 * Then, inside one StoreTransaction, it empties M29_1 and writes a row for each estimate line with
 * its twelve month volumes. Under each line it writes one row for each of that line's resources
 * whose class is classMat. The transaction commits only after every insert has run, and
 * `result.rows` counts both kinds of row.
 */
#include "calc/M29Fill.h"

#include "calc/CountFun.h"
#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"

#include <QHash>

using namespace nakop;

int M29YearCode(db::Connection &work)
{
    // FIRST 1 with both codes descending picks the latest month. An empty AKT_MONTH gives no row,
    // so the result is 0, and `key` also turns a NULL year into 0.
    db::Cursor c = work.query(
        QStringLiteral("SELECT FIRST 1 KOD_YEAR FROM AKT_MONTH ORDER BY KOD_YEAR DESC, KOD_MONTH DESC"));
    return c.next() ? key(c, 0) : 0;
}

namespace {

// Volume of each line by calendar month within the year: the first act line found.
QHash<QPair<int, int>, double> volumes(db::Connection &work, int kodAktSmeta, int yearCode)
{
    // Keyed by (KOD_AKT_RAB, KOD_MONTH). FillM29 looks months up as 1 to 12, so a KOD_MONTH
    // outside that range never reaches a column.
    QHash<QPair<int, int>, double> out;
    db::Cursor c = work.query(QStringLiteral("SELECT N.KOD_AKT_RAB, M.KOD_MONTH, N.KOL FROM AKT A "
                                             "JOIN AKT_MONTH M ON M.KOD = A.KOD_AKT_MONTH "
                                             "JOIN NAKOP_RAB N ON N.KOD_AKT = A.KOD + 0 "
                                             "WHERE A.KOD_AKT_SMETA = ? AND M.KOD_YEAR = ? ORDER BY N.KOD + 0"),
                              {int32_t(kodAktSmeta), int32_t(yearCode)});
    // Rows arrive by ascending NAKOP_RAB key. Only the first row for a line and month is kept and
    // later duplicates are skipped, so the volume is not a sum.
    while (c.next()) {
        const QPair<int, int> k{key(c, 0), key(c, 1)};
        if (!out.contains(k))
            out.insert(k, number(c, 2));
    }
    return out;
}

// Trims a text to its column width. For example, cut("123456", 5) gives "12345".
db::Value cut(const QString &text, int length)
{
    return text.left(length);
}

} // namespace

M29FillResult FillM29(db::Connection &work, int kodAktSmeta)
{
    M29FillResult result;
    result.yearCode = M29YearCode(work);
    const auto done = volumes(work, kodAktSmeta, result.yearCode);
    StoreTransaction transaction(work);
    // Deletes every row of the table, whatever estimate wrote it, before the new rows go in.
    work.execute(QStringLiteral("DELETE FROM M29_1"));

    QString monthColumns, monthParams;
    // Builds ", KOL_RABOT_M1" to ", KOL_RABOT_M12" and twelve ", ?". With the six fixed
    // placeholders that makes 18 parameters, which match the 6 + 12 values pushed below.
    for (int m = 1; m <= 12; ++m) {
        monthColumns += QStringLiteral(", KOL_RABOT_M%1").arg(m);
        monthParams += QStringLiteral(", ?");
    }
    db::Statement insertLine = work.prepare(
        QStringLiteral("INSERT INTO M29_1 (KOD, KOD_AKT_SMETA, KOD_STROKA, NAME_WORK_MAT, KODV, GAUGE_NAME, "
                       "NORMA_RASHOD%1) VALUES (NEXT VALUE FOR GEN_M29_1_ID, ?, ?, ?, ?, ?, ?%2)")
            .arg(monthColumns, monthParams));
    db::Statement insertMat = work.prepare(
        QStringLiteral("INSERT INTO M29_1 (KOD, KOD_AKT_SMETA, KOD_STROKA, NAME_WORK_MAT, KODV, GAUGE_NAME, "
                       "NORMA_RASHOD, KOD_RASHOD, KOL_RABOT) VALUES (NEXT VALUE FOR GEN_M29_1_ID, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement selectRes = work.prepare(
        QStringLiteral("SELECT KODR, NAME, KODV, KODI, RASHOD FROM AKT_RES WHERE KOD_AKT_RAB = ? ORDER BY KOD + 0"));

    db::Cursor lines = work.query(QStringLiteral("SELECT KOD, NUM, NAME, KODV, KODI, KOL FROM AKT_RAB "
                                                 "WHERE KOD_AKT_SMETA = ? ORDER BY KOD"),
                                  {int32_t(kodAktSmeta)});
    while (lines.next()) {
        const int rab = key(lines, 0);
        const QString num = text(lines, 1);
        const double kol = number(lines, 5);
        // The value order follows the column list of `insertLine`: estimate, number, name, KODV,
        // KODI, quantity, then the months.
        std::vector<db::Value> values{int32_t(kodAktSmeta), cut(num, 5), cut(text(lines, 2), 300), text(lines, 3),
                                      cut(text(lines, 4), 10), nakop::kol(kol)};
        for (int m = 1; m <= 12; ++m) {
            const auto found = done.constFind({rab, m});
            // A month with no act line is written as NULL rather than 0, so the reader sees no
            // value for it.
            values.push_back(found == done.cend() ? db::Value(db::Null{}) : db::Value(nakop::kol(*found)));
        }
        insertLine.execute(values);
        ++result.rows;

        db::Cursor res = selectRes.open({int32_t(rab)});
        // Numbers only the material rows written for this line, because `++k` runs after the class
        // filter.
        int k = 0;
        while (res.next()) {
            const QString kodv = text(res, 2);
            if (KodVToClass(kodv, num) != classMat)
                continue;
            // The row number is the line number, a dot and the counter, cut to 5 characters. For
            // example, line "12" with its third material gives "12.3", but line "1234" with its
            // second gives "1234." because the cut drops the "2". KOL_RABOT carries the line's own
            // quantity.
            insertMat.execute({int32_t(kodAktSmeta), cut(num + u'.' + QString::number(++k), 5),
                               cut(text(res, 1), 300), kodv, cut(text(res, 3), 10), nakop::kol(number(res, 4)),
                               text(res, 0), nakop::kol(kol)});
            ++result.rows;
        }
    }
    transaction.commit();
    return result;
}
