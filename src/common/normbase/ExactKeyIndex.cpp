/*
 * Implements ExactKeyIndex as open addressing with linear probing over a power-of-two slot array.
 * The array is kept at most half full, so every probe reaches an empty slot and ends. Slots hold
 * only the hash and the record number; key bytes are read from the table only when hashes match.
 */
#include "common/normbase/ExactKeyIndex.h"

#include "common/normbase/ParadoxTable.h"

#include <algorithm>

ExactKeyIndex::ExactKeyIndex(const ParadoxTable &table, int field) : m_table(table), m_field(field) {}

uint32_t ExactKeyIndex::hashOf(std::string_view key)
{
    uint32_t h = 2166136261u; // FNV-1a: quick on codes of a dozen bytes
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

void ExactKeyIndex::reserve(size_t count)
{
    // Capacity is a power of two, at least 16 and at least twice count, so hash & mask picks a
    // slot; count 100 gives 256. The slots never shrink.
    size_t capacity = 16;
    while (capacity < count * 2)
        capacity *= 2;
    if (capacity <= m_slots.size())
        return;
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    // Rehashing uses the stored hashes, so no key is read from the table.
    for (const Slot &s : old) {
        if (s.record < 0)
            continue;
        size_t i = s.hash & mask;
        while (m_slots[i].record >= 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

int ExactKeyIndex::insert(int record)
{
    // Doubles the slots before an insert would leave them more than half full: 8 keys in 16 slots
    // grow to 32 on the ninth insert. The first insert creates 16 slots.
    if ((m_count + 1) * 2 > m_slots.size())
        reserve(std::max<size_t>(m_count + 1, m_slots.size()));
    const std::string_view key = m_table.raw(record, m_field);
    const uint32_t hash = hashOf(key);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &s = m_slots[i];
        if (s.record < 0) {
            s = {hash, record};
            ++m_count;
            return record;
        }
        // Comparing hashes first avoids reading the key for most occupied slots.
        if (s.hash == hash && m_table.raw(s.record, m_field) == key)
            return s.record;
    }
}

int ExactKeyIndex::find(std::string_view key) const
{
    if (m_slots.empty())
        return -1;
    const uint32_t hash = hashOf(key);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &s = m_slots[i];
        if (s.record < 0)
            return -1;
        if (s.hash == hash && m_table.raw(s.record, m_field) == key)
            return s.record;
    }
}
