#pragma once

#include "estimates/ui/FrameLoadSmeta.h"
#include "estimates/LoadSmetaSlots.h"
#include "estimates/SmetaTree.h"

#include <QPointer>
#include <array>

class QTabWidget;
class TfmDM;
class UserInteraction;

// The estimates open in tabs of pcSmetaView, one TfrmLoadSmeta per slot.
class LoadSmetaTabs
{
public:
    LoadSmetaTabs(QTabWidget *pcSmetaView, TfmDM &dm, UserInteraction &ui);

    // Opens an estimate node in a new tab and shows it. Nothing for other nodes or when
    // pcSmetaView is full; "Смета уже открыта." when the estimate already has a tab.
    void OpenLoadSmeta(const SmetaTreeNode &node);
    // Makes the estimate's tab the shown page, opening it first when it is not open;
    // its frame, or nullptr when it has no tab and none can be opened.
    TfrmLoadSmeta *ShowLoadSmeta(const SmetaTreeNode &node);
    // The slot of the tab shown in pcSmetaView, 0 when it is none of them.
    int GetActiveLoadSmeta() const;
    // The slot that holds the estimate, 0 when none.
    int slotOf(int iKodSmeta) const { return m_slots.slotOf(iKodSmeta); }
    TfrmLoadSmeta *frame(int slot) const { return m_frames[size_t(slot - 1)]; }
    // The frame of the estimate's tab, nullptr when it has none.
    TfrmLoadSmeta *frameOf(int iKodSmeta) const;
    int ActiveLoadSmetaCount() const { return m_slots.ActiveLoadSmetaCount(); }

    // Destroys every estimate tab (shut-down).
    void destroyAll();

    // pcSmetaView holds at most this many pages ("Инфо" and nine estimates).
    static constexpr int kMaxPages = 10;

private:
    QTabWidget *m_pcSmetaView;
    TfmDM &m_dm;
    UserInteraction &m_ui;
    LoadSmetaSlots m_slots;
    std::array<QPointer<TfrmLoadSmeta>, LoadSmetaSlots::kSlotCount> m_frames;
};
