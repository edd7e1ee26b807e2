/*
 * Reads an estimate line and its resources out of datasets into RabLine and ResLine records, then
 * hands them to the record-based CountRabItog overload, so the cost breakdown itself never reads a
 * dataset. Texts are trimmed, and numbers and money go through the field readers.
 */
#include "calc/RabItogRows.h"

#include "calc/CountFun.h"
#include "calc/FieldValues.h"
#include "common/dataset/DataSet.h"

namespace {

QString textOf(const QVariant &value)
{
    return value.toString().trimmed();
}

} // namespace

RabLine RabLineOf(const DataSet &lines)
{
    // Only the dataset's current row is read. The codes are trimmed, so spaces around NUM or KODV
    // do not change the class that KodVToClass derives.
    return {textOf(lines.field(QStringLiteral("NUM"))), textOf(lines.field(QStringLiteral("KODV"))),
            NumberOfField(lines.field(QStringLiteral("KOL"))), MoneyOfField(lines.field(QStringLiteral("PRICE")))};
}

std::vector<ResLine> ResLinesOf(DataSet &resources)
{
    std::vector<ResLine> result;
    const int count = resources.recordCount();
    result.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        auto field = [&](const char *name) { return resources.value(row, QLatin1String(name)); };
        // STATUS_COUNT arrives as a number and is truncated to int, so 1.0 becomes 1.
        result.push_back({textOf(field("KODR")), textOf(field("KODV")), NumberOfField(field("NORMAR")),
                          NumberOfField(field("RASHOD")), MoneyOfField(field("PRICE")),
                          int(NumberOfField(field("STATUS_COUNT")))});
    }
    return result;
}

ItogAllType CountRabItog(const DataSet &lines, DataSet &resources, CountMode mode)
{
    const RabLine line = RabLineOf(lines);
    // Only a work item reads its resources.
    if (KodVToClass(line.KODV, line.NUM) != classRabota)
        return CountRabItog(line, {}, mode);
    return CountRabItog(line, ResLinesOf(resources), mode);
}
