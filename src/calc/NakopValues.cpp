/*
 * Turns nullable cursor columns into plain values: a NULL key is 0, a NULL number 0.0, a NULL
 * money a default Money and a NULL text empty, and texts are trimmed. `kol` writes a quantity as a
 * decimal with six places after RoundKol.
 */
#include "calc/NakopValues.h"

#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

#include <cmath>

namespace nakop {

int key(const db::Cursor &c, int i)
{
    return c.isNull(i) ? 0 : c.toInt(i);
}

double number(const db::Cursor &c, int i)
{
    return c.isNull(i) ? 0.0 : c.toDecimal(i).toDouble();
}

Money money(const db::Cursor &c, int i)
{
    return c.isNull(i) ? Money() : Money::fromDecimal(c.toDecimal(i));
}

QString text(const db::Cursor &c, int i)
{
    return c.isNull(i) ? QString() : c.toString(i).trimmed();
}

db::Decimal kol(double x)
{
    // The rounded quantity is scaled by 10^6 and rounded to an integer. For example, a value
    // RoundKol gives as 2.5 becomes 2500000 with scale 6.
    return db::Decimal{std::llround(RoundKol(x) * 1e6), 6};
}

} // namespace nakop
