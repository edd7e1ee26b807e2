/*
 * Slots are numbered from 1 and filled in order. Look-ups scan only the first m_count slots, and 0
 * means no slot.
 */
#include "estimates/LoadSmetaSlots.h"

int LoadSmetaSlots::slotOf(int iKodSmeta) const
{
    for (int n = 1; n <= m_count; ++n)
        if (info(n).iKodSmeta == iKodSmeta)
            return n;
    return 0;
}

int LoadSmetaSlots::slotAtPage(int pageIndex) const
{
    for (int n = 1; n <= m_count; ++n)
        if (info(n).pcIndex == pageIndex)
            return n;
    return 0;
}

int LoadSmetaSlots::take(const LoadSmetaInfoRec &info)
{
    // When all ten slots are taken, nothing is stored.
    if (m_count >= kSlotCount)
        return 0;
    m_slots[size_t(m_count)] = info;
    return ++m_count;
}
