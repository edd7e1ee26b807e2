#pragma once

#include <QString>
#include <QStringList>

// What an algorithm of the core asks of the user. The GUI answers with
// message boxes and dialogs, kamdor-cli with its flags, tests with a
// scripted fake that records every message.
class UserInteraction
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Button { Ok, Cancel, Yes, No };

    virtual ~UserInteraction() = default;

    // A message box with the given buttons; returns the button chosen.
    virtual Button ask(const QString &text, Icon icon, const QList<Button> &buttons) = 0;
    // A message with an OK button.
    virtual void tell(const QString &text, Icon icon) = 0;
    // A text for the status bar.
    virtual void status(const QString &text) = 0;
    // Progress of a long loop: begin with the number of steps, advance one at a time, end.
    virtual void progressBegin(int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressEnd() = 0;
    // A file to open; an empty text when the user cancels. filter as in Qt's file dialogs.
    virtual QString chooseOpenFile(const QString &caption, const QString &filter) = 0;

    bool confirm(const QString &text)
    {
        return ask(text, Icon::Question, {Button::Yes, Button::No}) == Button::Yes;
    }
    void error(const QString &text) { tell(text, Icon::Error); }
    void warning(const QString &text) { tell(text, Icon::Warning); }
};

// Ends a progress run however the loop leaves.
class ProgressScope
{
public:
    ProgressScope(UserInteraction &ui, int maximum) : m_ui(ui) { m_ui.progressBegin(maximum); }
    ~ProgressScope() { m_ui.progressEnd(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
    void step() { m_ui.progressStep(); }

private:
    UserInteraction &m_ui;
};
