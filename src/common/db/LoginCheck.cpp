/*
 * Turns two attachment failures into plain Russian messages: a login the server refused,
 * recognised by its gds code, and an attachment whose user did not get the requested role.
 */
#include "common/db/LoginCheck.h"

#include "common/db/Statement.h"

#include <ibase.h>

namespace db {

namespace {

// "host/port:path" or "host:path" gives its path; a plain path stays.
QString fileOf(const QString &database)
{
    const qsizetype colon = database.indexOf(u':');
    // Example: srv/3050:/data/a.fdb gives /data/a.fdb. A path that starts with a slash is returned
    // whole, even when it holds a colon.
    return colon > 0 && !database.startsWith(u'/') ? database.mid(colon + 1) : database;
}

} // namespace

Error attachError(const Error &error, const ConnectionParams &params)
{
    if (!error.hasCode(isc_login))
        return error;
    // The original gds codes are carried over, so callers can still test them.
    return Error(QStringLiteral("Сервер не принял вход пользователя %1: неверный пароль или такого пользователя "
                                "на сервере нет.\nБаза данных: %2")
                     .arg(params.user.toUpper(), fileOf(params.database)),
                 error.codes());
}

void requireRole(Connection &connection, const ConnectionParams &params)
{
    // RDB$DATABASE has one row. The left join adds the database's owner, which is stored in the
    // RDB$RELATIONS row describing RDB$DATABASE. TRIM strips the padding of the fixed-width names.
    Cursor who = connection.query(
        QStringLiteral("SELECT TRIM(CURRENT_USER), TRIM(CURRENT_ROLE), TRIM(R.RDB$OWNER_NAME) FROM RDB$DATABASE "
                       "LEFT JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = 'RDB$DATABASE'"));
    who.next();
    const QString user = who.toString(0);
    // The requested role is compared upper-cased, the form in which the server keeps unquoted
    // names.
    if (who.toString(1) == params.role.toUpper() || user == u"SYSDBA" || user == who.toString(2))
        return;
    throw Error(QStringLiteral("У пользователя %1 нет роли %2 в базе данных %3: работать с ней он не может.\n"
                               "Администратор сервера даёт роль командой: kamdor-cli server-user add %1")
                    .arg(user, params.role.toUpper(), fileOf(connection.database())));
}

} // namespace db
