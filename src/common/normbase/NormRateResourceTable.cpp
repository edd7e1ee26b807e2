/*
 * Loads basisres.DB and groups its records by rate once, at construction. m_rates maps each KodE
 * to its first record, and m_groupOf gives that first record its group number. m_spans holds each
 * group's place in m_byRate, which lists record numbers grouped by rate, each group ordered by
 * KodR. A look-up by rate then reads one span, and each resource is filled in with the name and
 * unit that material.DB's resource view holds for its KodR.
 */
#include "common/normbase/NormRateResourceTable.h"

#include "common/normbase/NormMaterialTable.h"

#include <algorithm>

namespace {

constexpr int nameLength = 500; // the programs' calculated NAME field holds this much

} // namespace

NormRateResourceTable::NormRateResourceTable(const QString &path, const NormMaterialTable &materials)
    : m_table(path)
    , m_materials(materials)
    , m_kod(m_table.fieldIndex(QStringLiteral("Kod")))
    , m_kodE(m_table.requireField(QStringLiteral("KodE")))
    , m_kodM(m_table.fieldIndex(QStringLiteral("KodM")))
    , m_kodTM(m_table.fieldIndex(QStringLiteral("KodTM")))
    , m_normaR(m_table.requireField(QStringLiteral("NormaR")))
    , m_kodR(m_table.requireField(QStringLiteral("KodR")))
    , m_rates(m_table, m_kodE)
{
    // Group the records by rate in one pass (a sort of the whole table by both codes
    // would cost several times more), then order each small group by resource code,
    // keeping the table's order among equal codes.
    const int count = m_table.recordCount();
    // The group of each record, needed only during construction; m_groupOf holds a group only at a
    // rate's first record and -1 elsewhere.
    std::vector<int> groupOfRecord(static_cast<size_t>(count));
    m_groupOf.assign(static_cast<size_t>(count), -1);
    m_rates.reserve(size_t(count) / 4);
    for (int r = 0; r < count; ++r) {
        // insert returns the first record with this KodE, so r starts a new group exactly when it
        // is that record.
        const int first = m_rates.insert(r);
        if (first == r) {
            m_groupOf[size_t(r)] = int(m_spans.size());
            m_spans.push_back({});
        }
        const int group = m_groupOf[size_t(first)];
        groupOfRecord[size_t(r)] = group;
        ++m_spans[size_t(group)].count;
    }
    // Prefix sums place the groups one after another: counts 2, 2, 1 give starts 0, 2, 4.
    int next = 0;
    for (Span &span : m_spans) {
        span.first = next;
        next += span.count;
    }
    std::vector<int> filled(m_spans.size());
    m_byRate.resize(size_t(count));
    // Fills each group in table order, as a counting sort does. With KodE A, B, A, C, B in records
    // 0 to 4, m_byRate becomes 0, 2 | 1, 4 | 3.
    for (int r = 0; r < count; ++r) {
        const int group = groupOfRecord[size_t(r)];
        m_byRate[size_t(m_spans[size_t(group)].first + filled[size_t(group)]++)] = r;
    }
    for (const Span &span : m_spans) {
        const auto first = m_byRate.begin() + span.first;
        // Compares the stored KodR bytes, so the order is byte order in the table's code page.
        std::stable_sort(first, first + span.count,
                         [this](int a, int b) { return m_table.raw(a, m_kodR) < m_table.raw(b, m_kodR); });
    }
}

NormRateResourceTable::Span NormRateResourceTable::spanOf(const QString &KodE) const
{
    std::string key;
    const int first = m_table.encodeKey(KodE, key) ? m_rates.find(key) : -1;
    // An unknown KodE, or one that cannot be encoded, gives Span{}.
    return first < 0 ? Span{} : m_spans[size_t(m_groupOf[size_t(first)])];
}

std::vector<NormRateResource> NormRateResourceTable::resources(const QString &KodE) const
{
    const Span span = spanOf(KodE);
    std::vector<NormRateResource> result;
    result.reserve(size_t(span.count));
    for (int i = 0; i < span.count; ++i)
        result.push_back(resourceAt(m_byRate[size_t(span.first + i)]));
    return result;
}

std::optional<NormRateResource> NormRateResourceTable::find(const QString &KodE, const QString &KodR) const
{
    const Span span = spanOf(KodE);
    std::string key;
    if (span.count == 0 || !m_table.encodeKey(KodR, key))
        return std::nullopt;
    // A linear scan of the rate's few records. Among equal KodR values the one first in the table
    // wins, because the sort was stable.
    for (int i = 0; i < span.count; ++i) {
        const int record = m_byRate[size_t(span.first + i)];
        if (m_table.raw(record, m_kodR) == key)
            return resourceAt(record);
    }
    return std::nullopt;
}

NormRateResource NormRateResourceTable::resourceAt(int r) const
{
    NormRateResource res;
    res.Kod = m_table.integer(r, m_kod);
    res.KodE = m_table.text(r, m_kodE);
    res.KodM = m_table.text(r, m_kodM);
    res.KodTM = m_table.text(r, m_kodTM);
    res.NormaR = m_table.number(r, m_normaR);
    res.KodR = m_table.text(r, m_kodR);
    // The KodR bytes go to the material table together with this table, so it can compare them
    // directly or recode them when the code pages differ.
    const int resource = m_materials.resourceRecord(m_table.raw(r, m_kodR), m_table);
    // A resource missing from the resource view shows "-" for both name and unit. A longer name is
    // cut to nameLength characters.
    res.NAME = resource < 0 ? QStringLiteral("-") : m_materials.name(resource).left(nameLength);
    res.KODI = resource < 0 ? QStringLiteral("-") : m_materials.unit(resource);
    return res;
}
