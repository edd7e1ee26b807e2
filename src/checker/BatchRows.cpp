/*
 * Turns the two check tables into printable rows. mergeCheckRows interleaves the arithmetic lines
 * with the base-check rows. batchFields and batchValues give each row's field names and values in
 * the same order. For JSON the values stay numbers; otherwise they are regional-format texts.
 */
#include "checker/BatchRows.h"

#include "checker/CheckBase.h"
#include "checker/SheetRows.h"

#include <QVariant>

namespace verdix {

std::vector<BatchRow> mergeCheckRows(const CheckMathTable &math, const CheckBaseTable &base)
{
    std::vector<BatchRow> rows;
    rows.reserve(math.size() + base.size());
    size_t next = 0; // the next math row to print
    for (const CheckBaseRow &b : base) {
        // A base row without an estimate side is printed where it stands in base order, that is,
        // after the lines of its rate.
        if (!b.hasEstimateSide()) {
            rows.push_back({nullptr, &b});
            continue;
        }
        // Math rows the base check did not list, such as lines before the first rate, are printed
        // before the base row that points past them. This depends on the base rows' mathRow values
        // increasing, as the base walk produces them.
        for (; next < size_t(b.mathRow); ++next)
            rows.push_back({&math[next], nullptr});
        rows.push_back({&math[size_t(b.mathRow)], &b});
        next = size_t(b.mathRow) + 1;
    }
    for (; next < math.size(); ++next)
        rows.push_back({&math[next], nullptr});
    return rows;
}

QStringList batchFields()
{
    return {"FILE",      "NUM",         "TIP",        "KODV",       "KODE",         "NAME",
            "GAUGE",     "NORMA_R",     "RASHOD",     "PRICE",      "SUMMA",        "SUMMA_CHECK",
            "SUMMA_DIFFER", "BASE_KODE", "BASE_NAME", "BASE_GAUGE", "BASE_NORMA_R", "BASE_RASHOD",
            "KOD_OK",    "KOD_NORM",    "INFO"};
}

QVariantList batchValues(const QString &file, const BatchRow &row, bool forJson)
{
    const auto quantity = [&](double x) { return forJson ? QVariant(x) : QVariant(NumberForm(x)); };
    const auto money = [&](Money m) { return forJson ? QVariant(m.toDouble()) : QVariant(m.toText()); };
    // A zero status prints as empty, so a line without a base row shows blank KOD_OK and KOD_NORM.
    const auto mark = [&](int k) { return k == 0 ? QVariant(QString()) : forJson ? QVariant(k) : QVariant(QString::number(k)); };
    QVariantList values{file};
    if (const CheckMathRow *m = row.math)
        values << m->NUM << m->TIP << (forJson ? QVariant(m->KODV) : QVariant(QString::number(m->KODV))) << m->KODE
               << m->NAME << m->GAUGE << quantity(m->NORMA_R) << quantity(m->RASHOD) << money(m->PRICE)
               << money(m->SUMMA) << money(m->SUMMA_CHECK) << money(m->SUMMA_DIFFER);
    else
        values << QString() << row.base->TIP << QString() << QString() << QString() << QString() << QString()
               << QString() << QString() << QString() << QString() << QString();
    const CheckBaseRow *b = row.base;
    // Base fields are printed only for rows that were compared. NotCompared and NotInBase rows
    // have no base side to show.
    const bool compared = b && b->KOD_OK != CheckBaseRow::NotCompared && b->KOD_OK != CheckBaseRow::NotInBase;
    if (compared)
        values << b->BASE_KODE << b->BASE_NAME << b->BASE_GAUGE_NAME << quantity(b->BASE_NORMA_R)
               << quantity(b->BASE_RASHOD);
    else
        values << QString() << QString() << QString() << QString() << QString();
    values << mark(b ? b->KOD_OK : 0) << mark(b ? b->KOD_NORM : 0) << (b ? CheckInfoText(*b) : QString());
    return values;
}

} // namespace verdix
