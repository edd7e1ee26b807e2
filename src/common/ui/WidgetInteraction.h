#pragma once

#include "common/UserInteraction.h"

#include <QPointer>
#include <QWidget>

class TfmProgress;

// Answers the core's questions with message boxes (Russian buttons), the progress
// window and the file dialog, over a parent window.
class WidgetInteraction : public UserInteraction
{
public:
    explicit WidgetInteraction(QWidget *parent = nullptr);
    ~WidgetInteraction() override;

    void setParentWidget(QWidget *parent);
    // The folder the file dialog opens in first; afterwards it opens where the last file was.
    void setInitialFolder(const QString &folder) { m_folder = folder; }

    Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override;
    void tell(const QString &text, Icon icon) override;
    // Status texts belong to a window's status line (StatusInteraction); a bare
    // interaction has none.
    void status(const QString &) override {}
    void progressBegin(int maximum) override;
    void progressStep() override;
    void progressEnd() override;
    QString chooseOpenFile(const QString &caption, const QString &filter) override;

private:
    TfmProgress *progress();

    QPointer<QWidget> m_parent;
    QPointer<TfmProgress> m_progress;
    QString m_folder;
};

// The caption of a message box with the icon.
QString messageBoxTitle(UserInteraction::Icon icon);
// The Russian text of a message box button.
QString buttonText(UserInteraction::Button button);
