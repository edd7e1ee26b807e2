/*
 * Adds a totals record into the current row of a totals dataset, or zeroes that row. A single
 * table of column names and member pointers drives the eight money columns in both directions,
 * while TRUD is handled apart as a plain number.
 */
#include "calc/ItogRow.h"

#include "calc/FieldValues.h"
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

} // namespace

void AddItogToRow(DataSet &itog, const ItogType &add)
{
    for (const MoneyColumn &c : kMoneyColumns) {
        const QString name = QLatin1String(c.name);
        // Each column is read as Money, the record's member is added to it, and the result is
        // written back as an exact decimal.
        itog.setField(name, FieldOfMoney(MoneyOfField(itog.field(name)) + add.*c.field));
    }
    itog.setField(QStringLiteral("TRUD"), NumberOfField(itog.field(QStringLiteral("TRUD"))) + add.Trud);
}

void ClearItogRow(DataSet &itog)
{
    for (const MoneyColumn &c : kMoneyColumns)
        itog.setField(QLatin1String(c.name), FieldOfMoney(Money()));
    itog.setField(QStringLiteral("TRUD"), 0.0);
    PostAndCommit(itog);
}
