#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class ParadoxTable;

// Record numbers of a table by the exact bytes of one alpha field, as stored: a
// key that differs by letter case or a trailing blank is another key. An open
// hash table of (hash, record) pairs; the keys themselves stay in the table's
// records, so the index is small and a look-up touches two places in memory.
// Where several records share a key, the first one added is found.
class ExactKeyIndex
{
public:
    // table must outlive the index.
    ExactKeyIndex(const ParadoxTable &table, int field);

    void reserve(size_t count);
    // Adds the record under its key unless the key is there; returns the record
    // that holds the key from now on (the one given, or the earlier one).
    int insert(int record);
    // -1 when no record has the key.
    int find(std::string_view key) const;

private:
    struct Slot
    {
        uint32_t hash = 0;
        int32_t record = -1;
    };

    static uint32_t hashOf(std::string_view key);

    const ParadoxTable &m_table;
    int m_field;
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
