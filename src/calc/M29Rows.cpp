/*
 * Reads the whole M29_1 table back in KOD order, one M29Row per row. Columns are read by position:
 * the seven fixed columns first, then the twelve month columns. A NULL stays an empty text or an
 * empty quantity instead of becoming 0.
 */
#include "calc/M29Rows.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

namespace {

std::optional<double> quantity(const db::Cursor &c, int i)
{
    return c.isNull(i) ? std::nullopt : std::optional<double>(c.toDouble(i));
}

QString text(const db::Cursor &c, int i)
{
    return c.isNull(i) ? QString() : c.toString(i);
}

} // namespace

std::vector<M29Row> ReadM29Rows(db::Connection &work)
{
    QString months;
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral(", KOL_RABOT_M%1").arg(m);
    db::Cursor c = work.query(QStringLiteral("SELECT KOD_STROKA, NAME_WORK_MAT, KODV, GAUGE_NAME, NORMA_RASHOD, "
                                             "KOD_RASHOD, KOL_RABOT%1 FROM M29_1 ORDER BY KOD")
                                  .arg(months));
    std::vector<M29Row> rows;
    while (c.next()) {
        // Columns 0 to 6 fill the fixed fields in declaration order. The month array starts empty
        // and is filled below.
        M29Row row{text(c, 0), text(c, 1), text(c, 2), text(c, 3), quantity(c, 4), text(c, 5), quantity(c, 6), {}};
        // Array index m reads column 7 + m, so index 0 holds KOL_RABOT_M1 (January).
        for (int m = 0; m < 12; ++m)
            row.KOL_RABOT_M[size_t(m)] = quantity(c, 7 + m);
        rows.push_back(std::move(row));
    }
    return rows;
}
