#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QTabWidget;
class UserInteraction;

// The five slots (1..5) of the acts workspaces open as pages of the main page control.
class AktWorkTabs
{
public:
    static constexpr int kSlotCount = 5;

    AktWorkTabs(QTabWidget *pcMain, QWidget *tsAkt, UserInteraction &ui);

    int ActiveAktWorkCount() const { return m_count; }
    // Hosts a workspace in the next slot as a page of pcMain and shows it; 0 when the
    // slots are all taken (the workspace is then left to the caller).
    int open(QWidget *workspace, const QString &caption);
    QWidget *workspace(int slot) const { return m_slots[size_t(slot - 1)]; }

    // "Закрыть Акт": after "Закрыть все акты?" destroys every workspace and shows "Акт".
    void CloseAktWork();
    // Destroys every workspace without asking (shut-down).
    void destroyAll();

private:
    QTabWidget *m_pcMain;
    QWidget *m_tsAkt;
    UserInteraction &m_ui;
    std::array<QPointer<QWidget>, kSlotCount> m_slots;
    int m_count = 0;
};
