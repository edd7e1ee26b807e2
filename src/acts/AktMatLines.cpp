/*
 * Reads one act's material rows from NAKOP_MAT, each with its estimate material from AKT_MAT, in
 * section, resource code and key order.
 */
#include "acts/AktMatLines.h"

#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

using namespace nakop;

std::vector<AktMatLine> ReadAktMatLines(db::Connection &work, int kodAkt)
{
    std::vector<AktMatLine> lines;
    db::Cursor c = work.query(QStringLiteral("SELECT N.KOD_AKT_MAT, N.KODV, N.KOL, N.PRICE, M.KOD, M.NAME, M.KODI, "
                                             "M.KOL, M.SUMMA FROM NAKOP_MAT N LEFT JOIN AKT_MAT M ON "
                                             "M.KOD = N.KOD_AKT_MAT WHERE N.KOD_AKT = ? ORDER BY N.RAZDEL, N.KODR, N.KOD"),
                              {int32_t(kodAkt)});
    while (c.next()) {
        AktMatLine m;
        m.kodAktMat = key(c, 0);
        m.kodv = text(c, 1);
        m.kol = number(c, 2);
        m.price = money(c, 3);
        // The LEFT JOIN gives a NULL M.KOD when the estimate has no row for the material; name and
        // unit then become "-".
        m.inSmeta = !c.isNull(4);
        m.name = m.inSmeta ? text(c, 5) : QStringLiteral("-");
        m.unit = m.inSmeta ? text(c, 6) : QStringLiteral("-");
        m.kolSmeta = number(c, 7);
        m.summaSmeta = money(c, 8);
        lines.push_back(std::move(m));
    }
    return lines;
}
