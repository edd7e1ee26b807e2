/*
 * Totals the SUMMA column of an estimate's lines or gathered materials, one SUM query each through
 * sumOf.
 */
#include "acts/AktSmetaSums.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

namespace {

Money sumOf(db::Connection &work, const QString &sql, int kodAktSmeta)
{
    db::Cursor c = work.query(sql, {int32_t(kodAktSmeta)});
    // SUM over no rows gives NULL; that case and a missing row both yield a default Money rather
    // than failing.
    return c.next() && !c.isNull(0) ? Money::fromDecimal(c.toDecimal(0)) : Money();
}

} // namespace

Money AktRabSumma(db::Connection &work, int kodAktSmeta)
{
    return sumOf(work, QStringLiteral("SELECT SUM(SUMMA) FROM AKT_RAB WHERE KOD_AKT_SMETA = ?"), kodAktSmeta);
}

Money AktMatSumma(db::Connection &work, int kodAktSmeta)
{
    return sumOf(work, QStringLiteral("SELECT SUM(SUMMA) FROM AKT_MAT WHERE KOD_AKT_SMETA = ?"), kodAktSmeta);
}
