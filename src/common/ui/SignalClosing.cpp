#include "common/ui/SignalClosing.h"

#include "common/ProcessSignals.h"
#include "common/db/AttachmentRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <chrono>
#include <thread>

namespace {

// The closing must be over within five seconds: this long for the window,
// the rest for rolling back and detaching without it.
constexpr std::chrono::milliseconds kWindowDeadline{3000};
constexpr int kCloseTimeoutMs = 1500;

void dismissAndQuit(int exitCode)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    // Ends the nested loops of the dismissed dialogs too; a dialog opened after
    // this returns at once, so nothing waits for an answer.
    QCoreApplication::exit(exitCode);
}

// Runs in the signal watcher thread.
void onSignal(int)
{
    const int exitCode = ProcessSignals::exitCode(ProcessSignals::received());
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [exitCode] { dismissAndQuit(exitCode); }, Qt::QueuedConnection);
        std::this_thread::sleep_for(kWindowDeadline);
    }
    db::AttachmentRegistry::endProcess(exitCode, kCloseTimeoutMs);
}

} // namespace

void closeApplicationOnSignals()
{
    ProcessSignals::install(onSignal);
}

int execUntilSignal()
{
    if (const int signal = ProcessSignals::received())
        return ProcessSignals::exitCode(signal);
    return QApplication::exec();
}
