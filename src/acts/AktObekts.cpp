/*
 * Reads the acts project's objects from AKT_OBEKT: one by key, all of them, or all grouped with
 * their estimates from a single joined query.
 */
#include "acts/AktObekts.h"

#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

using nakop::key;
using nakop::text;

std::optional<AktObektInfoRec> FindAktObekt(db::Connection &work, int kodObekt)
{
    db::Cursor c = work.query(QStringLiteral("SELECT NUM, NAME FROM AKT_OBEKT WHERE KOD = ?"), {int32_t(kodObekt)});
    // With no row, the result is nullopt. Otherwise the given key is copied into the record rather
    // than read back.
    if (!c.next())
        return std::nullopt;
    return AktObektInfoRec{kodObekt, text(c, 0), text(c, 1)};
}

std::vector<AktObektInfoRec> ReadAktObekts(db::Connection &work)
{
    std::vector<AktObektInfoRec> result;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, NUM, NAME FROM AKT_OBEKT ORDER BY NUM, KOD"));
    while (c.next())
        result.push_back({key(c, 0), text(c, 1), text(c, 2)});
    return result;
}

std::vector<AktObektSmetas> ReadAktObektsWithSmetas(db::Connection &work)
{
    std::vector<AktObektSmetas> obekts;
    db::Cursor c = work.query(QStringLiteral("SELECT O.KOD, O.NUM, O.NAME, S.KOD, S.NUM, S.NAME FROM AKT_OBEKT O "
                                             "LEFT JOIN AKT_SMETA S ON S.KOD_AKT_OBEKT = O.KOD "
                                             "ORDER BY O.NUM, O.KOD, S.NUM, S.KOD"));
    // Grouping relies on the ORDER BY keeping each object's rows next to each other; a new group
    // starts whenever the object key changes from the previous row.
    while (c.next()) {
        const int kodObekt = key(c, 0);
        if (obekts.empty() || obekts.back().obekt.iKodObekt != kodObekt)
            obekts.push_back({{kodObekt, text(c, 1), text(c, 2)}, {}});
        // For an object without estimates, the LEFT JOIN gives one row with NULL estimate columns,
        // so that object keeps an empty list.
        if (!c.isNull(3))
            obekts.back().smetas.push_back({key(c, 3), kodObekt, text(c, 4), text(c, 5)});
    }
    return obekts;
}
