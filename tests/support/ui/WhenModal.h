#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Acts on the next modal dialog of type T as soon as it is shown (a test's stand-in for
// the user). If the action leaves the dialog open, the dialog is rejected, so a test
// never hangs on it.
template <typename T = QDialog>
void whenModal(std::function<void(T *)> act)
{
    auto *poll = new QTimer;
    auto remaining = std::make_shared<int>(500);
    QObject::connect(poll, &QTimer::timeout, [poll, remaining, act] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (--*remaining <= 0)
                poll->deleteLater();
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(10);
}
