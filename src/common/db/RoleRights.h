#pragma once

#include "common/db/Connection.h"

// The rights of the role of a server's users on one database file: every table (and view)
// and every generator, so that a user holding the role can do all the programs' work
// without the server administrator's rights.
namespace db::rolerights {

// Whether the connection's user may grant and revoke here (SYSDBA, the database's owner).
bool mayGrant(Connection &connection);
// Creates the role when the file has none and grants it what it lacks; commits.
void grantMissing(Connection &connection, const QString &role);
// The same, when the connection has a role (a server) and its user may grant; a file
// made by copying a template carries the template's grants, so a user has nothing to add.
void grantMissingIfAllowed(Connection &connection, const ConnectionParams &params);
// Gives the role to the user, or takes it back; commits.
void grantTo(Connection &connection, const QString &role, const QString &user);
void revokeFrom(Connection &connection, const QString &role, const QString &user);

} // namespace db::rolerights
