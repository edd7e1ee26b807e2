#pragma once

#include "common/UserInteraction.h"

#include <functional>

// The user as a window sees them: questions, messages, progress and file choices go
// to the interaction given; status texts go to the window's status line as well.
// The window installs it before it starts anything, so no status text is lost.
class StatusInteraction : public UserInteraction
{
public:
    StatusInteraction(UserInteraction &user, std::function<void(const QString &)> statusLine)
        : m_user(user), m_statusLine(std::move(statusLine))
    {
    }

    Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override
    {
        return m_user.ask(text, icon, buttons);
    }
    void tell(const QString &text, Icon icon) override { m_user.tell(text, icon); }
    void status(const QString &text) override
    {
        m_statusLine(text);
        m_user.status(text);
    }
    void progressBegin(int maximum) override { m_user.progressBegin(maximum); }
    void progressStep() override { m_user.progressStep(); }
    void progressEnd() override { m_user.progressEnd(); }
    QString chooseOpenFile(const QString &caption, const QString &filter) override
    {
        return m_user.chooseOpenFile(caption, filter);
    }

private:
    UserInteraction &m_user;
    std::function<void(const QString &)> m_statusLine;
};
