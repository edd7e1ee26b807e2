#pragma once

#include <QStringList>

namespace db {

// Collects the text of every statement prepared while it lives, on any connection,
// so that the engine can be asked afterwards how it would run each of them.
// One log at a time; the programs run their statements on one thread.
class StatementLog
{
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    // Each text once, in the order first prepared.
    const QStringList &texts() const { return m_texts; }

    static void note(const QString &sql);

private:
    QStringList m_texts;
};

} // namespace db
