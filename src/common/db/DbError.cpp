/*
 * Answers questions about a database failure from the gds codes it carries: whether a given code
 * is among them, whether any of them marks a lock, update, deadlock or lock-timeout conflict, and
 * which text the user is shown.
 */
#include "common/db/DbError.h"

#include <algorithm>
#include <ibase.h>

namespace db {

bool Error::hasCode(intptr_t code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

bool Error::isConflict() const
{
    return std::any_of(m_codes.begin(), m_codes.end(), [](intptr_t code) {
        // One matching code anywhere in the list is enough, whether it is outermost or nested.
        return code == isc_lock_conflict || code == isc_update_conflict || code == isc_deadlock
            || code == isc_lock_timeout;
    });
}

QString Error::userText() const
{
    if (!isConflict())
        return message();
    // A conflict gets a Russian note before the server's own text: nothing was written and the
    // command may be repeated later.
    return QStringLiteral("Эти же данные сейчас изменяет другой пользователь. Команда отменена, "
                          "ничего не записано; повторите её немного позже.\n\n")
        + message();
}

} // namespace db
