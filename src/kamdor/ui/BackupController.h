#pragma once

#include <QObject>
#include <functional>

class QAction;
class QWidget;
class UserInteraction;

// "Сервис" / "Резервная копия" and "Восстановить" of the main window. A restore
// replaces the store's files, so it runs with the window's own attachments closed
// (workspaces and estimate tabs too) and opens them again afterwards.
class BackupController : public QObject
{
    Q_OBJECT

public:
    using StoresClosed = std::function<void(const std::function<void()> &work)>;

    BackupController(QAction *actBackup, QAction *actRestore, QString workDir, UserInteraction &ui,
                     StoresClosed storesClosed, QWidget *window);

    void backup();
    void restore();

private:
    QString m_workDir;
    UserInteraction &m_ui;
    StoresClosed m_storesClosed;
    QWidget *m_window;
};
