/*
 * Lists who else holds a database open by attaching to it and reading the engine's monitoring
 * table, leaving out system attachments and this one. Each row becomes one text: the trimmed user,
 * then the process path, process number and address, each only when present. Any database error,
 * while attaching or reading, gives an empty list.
 */
#include "common/db/Attachments.h"

#include "common/db/Statement.h"

namespace db {

QStringList otherAttachments(const ConnectionParams &database)
{
    QStringList who;
    try {
        auto c = Connection::open(database);
        Cursor others = c->query(QStringLiteral("SELECT TRIM(MON$USER), MON$REMOTE_PROCESS, MON$REMOTE_PID, "
                                                "MON$REMOTE_ADDRESS FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 "
                                                "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        while (others.next()) {
            QStringList parts{others.toString(0)};
            if (!others.toString(1).isEmpty())
                parts << others.toString(1);
            if (others.toInt(2) > 0)
                parts << QStringLiteral("процесс %1").arg(others.toInt(2));
            if (!others.toString(3).isEmpty())
                parts << QStringLiteral("адрес %1").arg(others.toString(3));
            who << parts.join(QStringLiteral(", "));
        }
    } catch (const Error &) {
        return {};
    }
    return who;
}

} // namespace db
