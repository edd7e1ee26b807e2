#pragma once

#include "common/db/Value.h"
#include "common/money/Money.h"

namespace db {
class Cursor;
}

// Column values of the acts tables as the month's calculations read and write them;
// a null column reads as 0 or empty.
namespace nakop {

int key(const db::Cursor &c, int i);
double number(const db::Cursor &c, int i);
Money money(const db::Cursor &c, int i);
QString text(const db::Cursor &c, int i);

// A quantity column's value: RoundKol, six decimals.
db::Decimal kol(double x);
// A money column's value: two decimals.
inline db::Decimal amount(Money m)
{
    return m.toDecimal();
}
// An amount as a money column keeps it.
inline Money stored(Money m)
{
    return Money::fromDecimal(m.toDecimal());
}

} // namespace nakop
