#pragma once

#include "common/UserInteraction.h"

#include <QTextStream>

namespace verdix {

// Answers the checks without a window: messages go to the error stream, a
// question is answered with its last button (No, Cancel), no progress is shown.
class BatchInteraction : public UserInteraction
{
public:
    explicit BatchInteraction(QTextStream &err) : m_err(err) {}

    Button ask(const QString &text, Icon, const QList<Button> &buttons) override
    {
        m_err << text << Qt::endl;
        return buttons.isEmpty() ? Button::Cancel : buttons.last();
    }
    void tell(const QString &text, Icon) override { m_err << text << Qt::endl; }
    void status(const QString &) override {}
    void progressBegin(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    QString chooseOpenFile(const QString &, const QString &) override { return {}; }

private:
    QTextStream &m_err;
};

} // namespace verdix
