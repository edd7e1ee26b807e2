/*
 * Keeps a database's role able to do all the programs' work. If the role is absent, it is created
 * and committed first. Catalogue queries then find the user tables, views and generators the role
 * holds no right on, and the missing rights are granted in one transaction. mayGrant decides
 * whether the connection's user may do this, and grantTo and revokeFrom give the role to a user or
 * take it back.
 */
#include "common/db/RoleRights.h"

#include "common/db/Statement.h"

namespace db::rolerights {

namespace {

// User-defined objects the role holds no right of the kind on: relations (tables and
// views, marked by the right to delete) and generators (the right to use them).
QStringList lacking(Connection &connection, const QString &role, const QString &objects, const char *right)
{
    QStringList names;
    // The objects query carries a %1, filled here with a NOT EXISTS test. The role and the right
    // letter are bound as parameters rather than spliced into the text.
    Cursor c = connection.query(objects.arg(QStringLiteral(
                                    "NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = ? "
                                    "AND P.RDB$RELATION_NAME = O.NAME AND P.RDB$PRIVILEGE = ?)")),
                                {role, QString::fromLatin1(right)});
    while (c.next())
        names << c.toString(0);
    return names;
}

bool hasRole(Connection &connection, const QString &role)
{
    // An exact match on the stored name, so callers pass the name upper-cased.
    Cursor c = connection.query(QStringLiteral("SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = ?"), {role});
    return c.next();
}

} // namespace

bool mayGrant(Connection &connection)
{
    Cursor c = connection.query(
        QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RDB$DATABASE' "
                       "AND (CURRENT_USER = 'SYSDBA' OR CURRENT_USER = RDB$OWNER_NAME OR CURRENT_ROLE = 'RDB$ADMIN')"));
    return c.next();
}

void grantMissing(Connection &connection, const QString &role)
{
    // Upper-cased so that the lookup and the statements use the form the catalogue stores.
    const QString name = checkedIdentifier(role).toUpper();
    if (!hasRole(connection, name)) {
        connection.execute(QStringLiteral("CREATE ROLE %1").arg(name));
        // Committed at once, because the grants below may name the role only after its definition
        // is committed.
        connection.commit();
    }
    // Both lists are read before any grant, so the grants cannot change what the queries see.
    // Example: a table whose role lacks the delete right gets GRANT ALL, and the next run then
    // finds nothing lacking for it.
    const QStringList tables = lacking(
        connection, name,
        QStringLiteral("SELECT O.NAME FROM (SELECT TRIM(RDB$RELATION_NAME) NAME FROM RDB$RELATIONS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) O WHERE %1 ORDER BY 1"),
        "D");
    const QStringList generators = lacking(
        connection, name,
        QStringLiteral("SELECT O.NAME FROM (SELECT TRIM(RDB$GENERATOR_NAME) NAME FROM RDB$GENERATORS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) O WHERE %1 ORDER BY 1"),
        "G");
    for (const QString &table : tables)
        connection.execute(QStringLiteral("GRANT ALL ON %1 TO ROLE %2").arg(checkedIdentifier(table), name));
    for (const QString &generator : generators)
        connection.execute(
            QStringLiteral("GRANT USAGE ON GENERATOR %1 TO ROLE %2").arg(checkedIdentifier(generator), name));
    // One commit covers all the grants.
    connection.commit();
}

void grantMissingIfAllowed(Connection &connection, const ConnectionParams &params)
{
    // An empty role stands for a connection without one, and then nothing is granted.
    if (!params.role.isEmpty() && mayGrant(connection))
        grantMissing(connection, params.role);
}

void grantTo(Connection &connection, const QString &role, const QString &user)
{
    connection.execute(QStringLiteral("GRANT %1 TO %2").arg(checkedIdentifier(role), checkedIdentifier(user)));
    connection.commit();
}

void revokeFrom(Connection &connection, const QString &role, const QString &user)
{
    // When the file has no such role, no statement is executed.
    if (!hasRole(connection, role.toUpper()))
        return;
    connection.execute(QStringLiteral("REVOKE %1 FROM %2").arg(checkedIdentifier(role), checkedIdentifier(user)));
    connection.commit();
}

} // namespace db::rolerights
