/*
 * Keeps the estimate tabs of pcSmetaView. LoadSmetaSlots gives each open estimate a slot numbered
 * from 1, and m_frames holds the frame of slot n at index n-1. Each frame is held in a QPointer,
 * which becomes null if the frame is deleted elsewhere.
 */
#include "estimates/ui/LoadSmetaTabs.h"

#include "estimates/ui/FrameLoadSmeta.h"
#include "common/UserInteraction.h"

#include <QTabWidget>

LoadSmetaTabs::LoadSmetaTabs(QTabWidget *pcSmetaView, TfmDM &dm, UserInteraction &ui)
    : m_pcSmetaView(pcSmetaView), m_dm(dm), m_ui(ui)
{
}

void LoadSmetaTabs::OpenLoadSmeta(const SmetaTreeNode &node)
{
    if (node.level() != TreeLevel::Smeta)
        return;
    // A slot above 0 means the estimate already has a tab.
    if (m_slots.slotOf(node.KOD) > 0) {
        m_ui.tell(QStringLiteral("Смета уже открыта."), UserInteraction::Icon::None);
        return;
    }
    // The page count includes "Инфо", so there is room for at most nine estimates.
    if (m_pcSmetaView->count() >= kMaxPages)
        return;
    // The page index the new tab will get equals the current page count.
    const LoadSmetaInfoRec info{node.KOD, node.NAME, m_pcSmetaView->count()};
    const int n = m_slots.take(info);
    // A slot of 0 means none is free, so no frame is made.
    if (n == 0)
        return;
    auto *frame = new TfrmLoadSmeta(info, m_dm, m_ui);
    m_frames[size_t(n - 1)] = frame;
    // Slot 2 for an estimate named X gives the caption "2-X".
    m_pcSmetaView->addTab(frame, QStringLiteral("%1-%2").arg(n).arg(node.NAME));
    m_pcSmetaView->setCurrentWidget(frame);
}

TfrmLoadSmeta *LoadSmetaTabs::ShowLoadSmeta(const SmetaTreeNode &node)
{
    // After the open attempt the frame is looked up again, so nullptr means no tab could be
    // opened.
    if (slotOf(node.KOD) == 0)
        OpenLoadSmeta(node);
    TfrmLoadSmeta *frame = frameOf(node.KOD);
    if (frame)
        m_pcSmetaView->setCurrentWidget(frame);
    return frame;
}

TfrmLoadSmeta *LoadSmetaTabs::frameOf(int iKodSmeta) const
{
    const int n = slotOf(iKodSmeta);
    return n > 0 ? frame(n) : nullptr;
}

int LoadSmetaTabs::GetActiveLoadSmeta() const
{
    return m_slots.slotAtPage(m_pcSmetaView->currentIndex());
}

void LoadSmetaTabs::destroyAll()
{
    for (QPointer<TfrmLoadSmeta> &frame : m_frames) {
        // A frame already deleted leaves a null QPointer, and deleting null does nothing.
        delete frame.data();
        frame = nullptr;
    }
}
