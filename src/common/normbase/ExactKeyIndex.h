#pragma once

#include <string_view>
#include <unordered_map>

// Record numbers of a table by the exact bytes of a key field, as stored: a key
// that differs by letter case or a trailing blank is another key. The keys point
// into the table's records, which stay in place as long as the table lives.
// Where several records share a key, the first one read is found.
class ExactKeyIndex
{
public:
    void reserve(size_t count) { m_records.reserve(count); }
    void insert(std::string_view key, int record) { m_records.try_emplace(key, record); }
    // -1 when no record has the key.
    int find(std::string_view key) const
    {
        const auto it = m_records.find(key);
        return it == m_records.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::string_view, int> m_records;
};
