/*
 * Hosts up to kSlotCount workspaces as pages of pcMain, filling the slots in order. The slot
 * number handed out is m_count after the increment. destroyAll deletes every hosted workspace and
 * resets the count; CloseAktWork asks first and then returns to the "Акт" page.
 */
#include "acts/ui/workspace/AktWorkTabs.h"

#include "common/UserInteraction.h"

#include <QTabWidget>

AktWorkTabs::AktWorkTabs(QTabWidget *pcMain, QWidget *tsAkt, UserInteraction &ui)
    : m_pcMain(pcMain), m_tsAkt(tsAkt), m_ui(ui)
{
}

int AktWorkTabs::open(QWidget *workspace, const QString &caption)
{
    if (m_count >= kSlotCount)
        return 0;
    // For example, the first open writes slot index 0 and returns 1.
    m_slots[size_t(m_count)] = workspace;
    m_pcMain->addTab(workspace, caption);
    m_pcMain->setCurrentWidget(workspace);
    return ++m_count;
}

void AktWorkTabs::CloseAktWork()
{
    if (m_ui.ask(QStringLiteral("Закрыть все акты?"), UserInteraction::Icon::Warning,
                 {UserInteraction::Button::Yes, UserInteraction::Button::No}) != UserInteraction::Button::Yes)
        return;
    destroyAll();
    m_pcMain->setCurrentWidget(m_tsAkt);
}

void AktWorkTabs::destroyAll()
{
    for (QPointer<QWidget> &slot : m_slots) {
        // If a workspace is already gone, its QPointer is null and the delete does nothing.
        delete slot.data();
        slot = nullptr;
    }
    m_count = 0;
}
