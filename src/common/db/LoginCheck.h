#pragma once

#include "common/db/Connection.h"

namespace db {

// The failure of an attachment as its user is told it: a login the server refused
// is named in Russian (the server does not say whether the name or the password was
// wrong, so that nobody can probe for names); any other error stays as it is.
Error attachError(const Error &error, const ConnectionParams &params);

// Refuses an attachment that did not get its role: the server silently drops a role
// its user does not hold, and every statement would then fail on the first table.
// SYSDBA and the database's owner need none.
void requireRole(Connection &connection, const ConnectionParams &params);

} // namespace db
