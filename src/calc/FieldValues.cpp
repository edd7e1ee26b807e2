/*
 * Converts dataset field values to Money and double and back. Exact decimals are read as decimals
 * and any other value goes through double. A null value reads as zero.
 */
#include "calc/FieldValues.h"

#include "common/db/Statement.h"

Money MoneyOfField(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == qMetaTypeId<db::Decimal>())
        return Money::fromDecimal(value.value<db::Decimal>());
    return Money::fromDouble(value.toDouble());
}

double NumberOfField(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<db::Decimal>())
        return value.value<db::Decimal>().toDouble();
    return value.isNull() ? 0.0 : value.toDouble();
}

QVariant FieldOfMoney(Money money)
{
    return QVariant::fromValue(db::Decimal{money.units(), 4});
}
