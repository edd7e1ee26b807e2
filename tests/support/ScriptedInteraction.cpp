/*
 * Plays back scripted answers and file choices in order, records every message and status, and
 * counts progress calls so a test can check them afterwards.
 */
#include "ScriptedInteraction.h"

#include <gtest/gtest.h>

UserInteraction::Button ScriptedInteraction::ask(const QString &text, Icon icon, const QList<Button> &buttons)
{
    // Recorded before the script is checked, so an unexpected question still shows in messages.
    messages.push_back({text, icon});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // The failure does not stop the test: the last offered button, or Cancel when none is
        // offered, lets the code under test go on.
        return buttons.isEmpty() ? Button::Cancel : buttons.last();
    }
    const Button b = m_answers.front();
    m_answers.pop_front();
    return b;
}

void ScriptedInteraction::tell(const QString &text, Icon icon)
{
    messages.push_back({text, icon});
}

void ScriptedInteraction::progressBegin(int maximum)
{
    // Each begin restarts the step count.
    progressMaximum = maximum;
    progressSteps = 0;
}

QString ScriptedInteraction::chooseOpenFile(const QString &caption, const QString &)
{
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << caption.toStdString();
        return {};
    }
    const QString f = m_files.front();
    m_files.pop_front();
    return f;
}

QStringList ScriptedInteraction::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.text;
    return out;
}
