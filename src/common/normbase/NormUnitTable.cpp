/*
 * Indexes every record of the units table by its KODI bytes and answers a code with that unit's
 * Name text.
 */
#include "common/normbase/NormUnitTable.h"

NormUnitTable::NormUnitTable(const QString &path)
    : m_table(path)
    , m_kodI(m_table.requireField(QStringLiteral("KODI")))
    , m_name(m_table.requireField(QStringLiteral("Name")))
    , m_byKodI(m_table, m_kodI)
{
    const int count = m_table.recordCount();
    m_byKodI.reserve(size_t(count));
    for (int r = 0; r < count; ++r)
        m_byKodI.insert(r);
}

std::optional<QString> NormUnitTable::find(const QString &KODI) const
{
    std::string key;
    // A code the code page cannot write skips the index and gives std::nullopt.
    const int record = m_table.encodeKey(KODI, key) ? m_byKodI.find(key) : -1;
    return record < 0 ? std::nullopt : std::optional(m_table.text(record, m_name));
}
