#include "calc/ItogRow.h"

#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"

namespace {

struct MoneyColumn
{
    const char *name;
    Money ItogType::*field;
};

const MoneyColumn kMoneyColumns[] = {
    {"SUMMA", &ItogType::Summa}, {"ZP", &ItogType::Zp},         {"MASH", &ItogType::Mash},
    {"MAT", &ItogType::Mat},     {"OBO", &ItogType::Obo},       {"TRANSP", &ItogType::Transp},
    {"SKLAD", &ItogType::Sklad}, {"PER", &ItogType::Per},
};

Money moneyOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return Money::fromDecimal(v.value<db::Decimal>());
    return Money::fromDouble(v.toDouble());
}

double numberOf(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<db::Decimal>())
        return v.value<db::Decimal>().toDouble();
    return v.isNull() ? 0.0 : v.toDouble();
}

QVariant decimalOf(Money m)
{
    return QVariant::fromValue(db::Decimal{m.units(), 4});
}

} // namespace

void AddItogToRow(DataSet &itog, const ItogType &add)
{
    for (const MoneyColumn &c : kMoneyColumns) {
        const QString name = QLatin1String(c.name);
        itog.setField(name, decimalOf(moneyOf(itog.field(name)) + add.*c.field));
    }
    itog.setField(QStringLiteral("TRUD"), numberOf(itog.field(QStringLiteral("TRUD"))) + add.Trud);
}

void ClearItogRow(DataSet &itog)
{
    for (const MoneyColumn &c : kMoneyColumns)
        itog.setField(QLatin1String(c.name), decimalOf(Money()));
    itog.setField(QStringLiteral("TRUD"), 0.0);
    PostAndCommit(itog);
}
