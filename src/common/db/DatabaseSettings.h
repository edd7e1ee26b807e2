#pragma once

#include "common/db/Connection.h"

class IniFile;

// How the programs reach their database files, from section CONFIG of the settings file:
// DB_SERVER (empty: the embedded engine opens the file itself; otherwise "host" or
// "host/port" of a Firebird server, which is given the file's path), DB_USER and
// DB_PASSWORD (defaults SYSDBA and pondwheat).
db::ConnectionParams databaseParams(const IniFile &ini, const QString &filePath);
