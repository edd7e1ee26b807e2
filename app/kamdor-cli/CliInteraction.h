#pragma once

#include "common/UserInteraction.h"

// Answers the core's questions from the command line: Yes only with --yes;
// messages go to the error stream; a file is the one named on the command line.
class CliInteraction : public UserInteraction
{
public:
    CliInteraction(bool yes, QString file = {}) : m_yes(yes), m_file(std::move(file)) {}

    Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override;
    void tell(const QString &text, Icon icon) override;
    void status(const QString &) override {}
    void progressBegin(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    QString chooseOpenFile(const QString &, const QString &) override { return m_file; }

private:
    bool m_yes;
    QString m_file;
};
