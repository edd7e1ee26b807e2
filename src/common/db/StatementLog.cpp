/*
 * Keeps one process-wide pointer to the most recently constructed log, and the static note() adds
 * each text not already there to that log.
 */
#include "common/db/StatementLog.h"

namespace db {

namespace {

StatementLog *current = nullptr;

} // namespace

StatementLog::StatementLog()
{
    current = this;
}

StatementLog::~StatementLog()
{
    if (current == this)
        current = nullptr;
}

void StatementLog::note(const QString &sql)
{
    if (current && !current->m_texts.contains(sql))
        current->m_texts << sql;
}

} // namespace db
