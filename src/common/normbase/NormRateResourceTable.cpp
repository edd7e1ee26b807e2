#include "NormRateResourceTable.h"

#include "NormMaterialTable.h"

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
{
    // Group the records by rate in one pass (a sort of the whole table by both codes
    // would cost several times more), then order each small group by resource code,
    // keeping the table's order among equal codes.
    const int count = m_table.recordCount();
    std::vector<int> groupOf(static_cast<size_t>(count));
    std::vector<int> groupSize;
    std::unordered_map<std::string_view, int> groups;
    groups.reserve(size_t(count) / 4);
    for (int r = 0; r < count; ++r) {
        const auto [it, added] = groups.try_emplace(m_table.raw(r, m_kodE), int(groupSize.size()));
        if (added)
            groupSize.push_back(0);
        groupOf[size_t(r)] = it->second;
        ++groupSize[size_t(it->second)];
    }
    std::vector<int> start(groupSize.size() + 1);
    for (size_t g = 0; g < groupSize.size(); ++g)
        start[g + 1] = start[g] + groupSize[g];
    m_byRate.resize(size_t(count));
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int r = 0; r < count; ++r)
        m_byRate[size_t(next[size_t(groupOf[size_t(r)])]++)] = r;

    m_spans.reserve(groups.size());
    for (const auto &[key, g] : groups) {
        const auto first = m_byRate.begin() + start[size_t(g)];
        std::stable_sort(first, first + groupSize[size_t(g)],
                         [this](int a, int b) { return m_table.raw(a, m_kodR) < m_table.raw(b, m_kodR); });
        m_spans.emplace(key, Span{start[size_t(g)], groupSize[size_t(g)]});
    }
}

NormRateResourceTable::Span NormRateResourceTable::spanOf(const QString &KodE) const
{
    std::string key;
    if (!m_table.encodeKey(KodE, key))
        return {};
    const auto it = m_spans.find(key);
    return it == m_spans.end() ? Span{} : it->second;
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
    const int resource = m_materials.resourceRecord(m_table.raw(r, m_kodR), m_table);
    res.NAME = resource < 0 ? QStringLiteral("-") : m_materials.name(resource).left(nameLength);
    res.KODI = resource < 0 ? QStringLiteral("-") : m_materials.unit(resource);
    return res;
}
