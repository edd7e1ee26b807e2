#pragma once

#include <QString>
#include <array>

// One estimate open in a tab of the main window.
struct LoadSmetaInfoRec
{
    int iKodSmeta = 0;
    QString stSmName;
    int pcIndex = -1; // page index of its tab
};

// The numbered slots (1..10) of the open estimate tabs. A slot once taken stays taken
// for the run: the tabs have no close command, so the count only grows.
class LoadSmetaSlots
{
public:
    static constexpr int kSlotCount = 10;

    int ActiveLoadSmetaCount() const { return m_count; }
    // The slot that holds the estimate, 0 when none does.
    int slotOf(int iKodSmeta) const;
    // The slot whose tab is the page, 0 when none is.
    int slotAtPage(int pageIndex) const;
    // Takes the next slot for the estimate; 0 when all are taken.
    int take(const LoadSmetaInfoRec &info);
    const LoadSmetaInfoRec &info(int slot) const { return m_slots[size_t(slot - 1)]; }

private:
    std::array<LoadSmetaInfoRec, kSlotCount> m_slots;
    int m_count = 0;
};
