#pragma once

#include "common/UserInteraction.h"

#include <deque>

// A UserInteraction for tests: answers from a script and records every message.
class ScriptedInteraction : public UserInteraction
{
public:
    struct Message
    {
        QString text;
        Icon icon;
    };

    // Answers the next ask() calls in order; when the script runs out, ask() fails the test.
    void answer(Button b) { m_answers.push_back(b); }
    // Answers the next chooseOpenFile() calls in order ("" is a cancel).
    void chooseFile(const QString &path) { m_files.push_back(path); }

    Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override;
    void tell(const QString &text, Icon icon) override;
    void status(const QString &text) override { statuses << text; }
    void progressBegin(int maximum) override;
    void progressStep() override { ++progressSteps; }
    void progressEnd() override { ++progressEnds; }
    QString chooseOpenFile(const QString &caption, const QString &filter) override;

    QStringList texts() const;

    std::vector<Message> messages; // asked and told, in order
    QStringList statuses;
    int progressMaximum = -1;
    int progressSteps = 0;
    int progressEnds = 0;

private:
    std::deque<Button> m_answers;
    std::deque<QString> m_files;
};
