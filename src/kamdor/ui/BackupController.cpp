/*
 * Runs the department backup and restore from two actions. DialogProgress adapts CopyProgress to a
 * window-modal progress dialog, and a db::ServiceStopped thrown out of the copy is reported as a
 * cancellation. A restore first asks for the backup's description file and for confirmation, then
 * does its work inside the StoresClosed callback, so the store is closed while its files are
 * replaced and opened again afterwards.
 */
#include "kamdor/ui/BackupController.h"

#include "acts/DepartmentBackup.h"
#include "acts/DepartmentRestore.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "common/db/ServiceManager.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// The progress of a copy in a window of its own with "Отмена"; the window stays
// alive while the engine works, since every report of bytes lets it paint.
class DialogProgress : public CopyProgress
{
public:
    DialogProgress(QWidget *parent, const QString &title) : m_dialog(parent)
    {
        m_dialog.setObjectName(QStringLiteral("fmBackupProgress"));
        m_dialog.setWindowTitle(title);
        m_dialog.setCancelButtonText(QStringLiteral("Отмена"));
        m_dialog.setWindowModality(Qt::WindowModal);
        // A minimum duration of 0 shows the dialog at once instead of after the usual delay.
        m_dialog.setMinimumDuration(0);
        m_dialog.setRange(0, 100);
    }
    void file(const QString &name, int index, int count) override
    {
        m_dialog.setLabelText(QStringLiteral("%1 (%2 из %3)").arg(name).arg(index).arg(count));
        // The bar starts again from 0 for each file.
        m_dialog.setValue(0);
        QApplication::processEvents();
    }
    bool bytes(qint64 done, qint64 expected) override
    {
        // Example: 512 of 1024 bytes gives 50. The value is capped at 99, so the bar never reaches
        // its maximum while copying goes on. An unknown size (0 or less) shows 0.
        m_dialog.setValue(expected > 0 ? int(std::min<qint64>(99, done * 100 / expected)) : 0);
        QApplication::processEvents();
        // Returning false tells the copy engine that the user pressed "Отмена".
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};

} // namespace

BackupController::BackupController(QAction *actBackup, QAction *actRestore, QString workDir, UserInteraction &ui,
                                   StoresClosed storesClosed, QWidget *window)
    : QObject(window), m_workDir(std::move(workDir)), m_ui(ui), m_storesClosed(std::move(storesClosed)),
      m_window(window)
{
    connect(actBackup, &QAction::triggered, this, &BackupController::backup);
    connect(actRestore, &QAction::triggered, this, &BackupController::restore);
}

void BackupController::backup()
{
    guarded(m_ui, [&] {
        DepartmentBackupOutcome out;
        try {
            // The dialog lives only inside the try block, so it closes before the result message
            // appears.
            DialogProgress progress(m_window, QStringLiteral("Резервная копия"));
            out = backupDepartment(m_workDir, {}, progress);
        } catch (const db::ServiceStopped &) {
            m_ui.status(QStringLiteral("Резервная копия отменена."));
            return;
        }
        QString text = QStringLiteral("Резервная копия сделана:\n%1").arg(out.folder);
        if (!out.missing.isEmpty())
            text += QStringLiteral("\n\nНе найдены и не скопированы файлы Актов:\n") + out.missing.join(u'\n');
        m_ui.tell(text, UserInteraction::Icon::Information);
    });
}

void BackupController::restore()
{
    const QString description = m_ui.chooseOpenFile(QStringLiteral("Резервная копия (ее файл backup.json)"),
                                                     QStringLiteral("Резервная копия (backup.json)"));
    // An empty path means the file chooser was cancelled.
    if (description.isEmpty())
        return;
    const QString folder = QFileInfo(description).absolutePath();
    if (!m_ui.confirm(QStringLiteral("Восстановить данные из копии\n%1?\n\nОткрытые сметы и акты будут закрыты, "
                                     "текущие файлы сохранены рядом с восстановленными.")
                          .arg(folder)))
        return;
    // The restore runs between closing and reopening the window's stores.
    m_storesClosed([&] {
        guarded(m_ui, [&] {
            DepartmentRestoreOutcome out;
            try {
                DialogProgress progress(m_window, QStringLiteral("Восстановление"));
                out = restoreDepartment(m_workDir, folder, progress);
            } catch (const db::ServiceStopped &) {
                m_ui.status(QStringLiteral("Восстановление отменено, файлы не заменены."));
                return;
            }
            m_ui.tell(QStringLiteral("Данные восстановлены из копии\n%1\n\nПрежние файлы сохранены:\n%2")
                          .arg(folder, out.kept.join(u'\n')),
                      UserInteraction::Icon::Information);
        });
    });
}
