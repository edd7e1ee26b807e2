/*
 * Implements UserInteraction with widgets. ask builds a message box from the given buttons and
 * maps the clicked one back; tell is ask with a single Ok. Progress calls go to a TfmProgress
 * window created on first use, and file choice goes to the open-file dialog, which remembers the
 * last folder. Parent and progress window are held by guarded pointers, so a deleted widget reads
 * as null. The progress window is deleted when the parent changes and on destruction, and made
 * again on next use.
 */
#include "common/ui/WidgetInteraction.h"

#include "common/ui/ProgressWin.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(UserInteraction::Icon icon)
{
    switch (icon) {
    case UserInteraction::Icon::Information:
        return QMessageBox::Information;
    case UserInteraction::Icon::Warning:
        return QMessageBox::Warning;
    case UserInteraction::Icon::Error:
        return QMessageBox::Critical;
    case UserInteraction::Icon::Question:
        return QMessageBox::Question;
    case UserInteraction::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole buttonRole(UserInteraction::Button button)
{
    switch (button) {
    case UserInteraction::Button::Ok:
        return QMessageBox::AcceptRole;
    case UserInteraction::Button::Cancel:
        return QMessageBox::RejectRole;
    case UserInteraction::Button::Yes:
        return QMessageBox::YesRole;
    case UserInteraction::Button::No:
        return QMessageBox::NoRole;
    }
    // A value outside the enum gives InvalidRole.
    return QMessageBox::InvalidRole;
}

} // namespace

QString messageBoxTitle(UserInteraction::Icon icon)
{
    switch (icon) {
    case UserInteraction::Icon::Information:
        return QStringLiteral("Информация");
    case UserInteraction::Icon::Warning:
        return QStringLiteral("Предупреждение");
    case UserInteraction::Icon::Error:
        return QStringLiteral("Ошибка");
    case UserInteraction::Icon::Question:
        return QStringLiteral("Подтверждение");
    case UserInteraction::Icon::None:
        break;
    }
    // Without an icon the caption is the application name.
    return QApplication::applicationName();
}

QString buttonText(UserInteraction::Button button)
{
    switch (button) {
    case UserInteraction::Button::Ok:
        return QStringLiteral("ОК");
    case UserInteraction::Button::Cancel:
        return QStringLiteral("Отмена");
    case UserInteraction::Button::Yes:
        return QStringLiteral("Да");
    case UserInteraction::Button::No:
        return QStringLiteral("Нет");
    }
    return {};
}

WidgetInteraction::WidgetInteraction(QWidget *parent) : m_parent(parent) {}

WidgetInteraction::~WidgetInteraction()
{
    // When the window is already gone, data() is null and the delete does nothing.
    delete m_progress.data();
}

void WidgetInteraction::setParentWidget(QWidget *parent)
{
    m_parent = parent;
    // The progress window belongs to the old parent, so it is dropped; progress() makes a new one
    // over the new parent.
    delete m_progress.data();
}

UserInteraction::Button WidgetInteraction::ask(const QString &text, Icon icon, const QList<Button> &buttons)
{
    QMessageBox box(boxIcon(icon), messageBoxTitle(icon), text, QMessageBox::NoButton, m_parent);
    QList<std::pair<QAbstractButton *, Button>> added;
    for (Button b : buttons)
        added.append({box.addButton(buttonText(b), buttonRole(b)), b});
    // The first button given is the default; for example, with {Yes, No} Enter answers Yes.
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton *>(added.front().first));
    // The progress window stays on top of everything: it is hidden while a message waits
    // for its answer, and comes back for the rest of the loop.
    const bool inProgress = m_progress && m_progress->isVisible();
    if (inProgress)
        m_progress->hide();
    box.exec();
    if (inProgress)
        m_progress->show();
    for (const auto &[widget, button] : added)
        if (box.clickedButton() == widget)
            return button;
    // Closed without a button: the box's negative answer.
    return buttons.contains(Button::No) ? Button::No : buttons.contains(Button::Cancel) ? Button::Cancel : Button::Ok;
}

void WidgetInteraction::tell(const QString &text, Icon icon)
{
    ask(text, icon, {Button::Ok});
}

TfmProgress *WidgetInteraction::progress()
{
    // The window is created over the parent current at that moment.
    if (!m_progress)
        m_progress = new TfmProgress(m_parent);
    return m_progress;
}

void WidgetInteraction::progressBegin(int maximum)
{
    progress()->ShowProgress(maximum);
}

void WidgetInteraction::progressStep()
{
    progress()->StepIt();
}

void WidgetInteraction::progressEnd()
{
    // Unlike begin and step, ending does not create a window that does not exist.
    if (m_progress)
        m_progress->CloseProgress();
}

QString WidgetInteraction::chooseOpenFile(const QString &caption, const QString &filter)
{
    const QString file = QFileDialog::getOpenFileName(m_parent, caption, m_folder, filter);
    // A cancelled dialog returns an empty name and leaves the folder unchanged.
    if (!file.isEmpty())
        m_folder = QFileInfo(file).absolutePath();
    return file;
}
