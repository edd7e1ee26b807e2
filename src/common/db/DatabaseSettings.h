#pragma once

#include "common/db/Connection.h"

#include <optional>

class IniFile;

// How the programs reach their database files, from section CONFIG of the settings file:
// DB_SERVER (empty: the embedded engine opens the file itself, with no account to check;
// otherwise "host" or "host/port" of a Firebird server, which is given the file's path)
// and DB_USER (default SYSDBA). On a server the attachment takes the role kWorkRole,
// and the password is found by serverPassword; none found is an error.
db::ConnectionParams databaseParams(const IniFile &ini, const QString &filePath);

inline const QString kDefaultAdminPassword = QStringLiteral("pondwheat");

// The role that holds the programs' rights on every database file of a server.
inline const QString kWorkRole = QStringLiteral("KAMDOR");

// The server DB_SERVER names; empty for the embedded engine.
QString databaseServer(const IniFile &ini);
// The server account: DB_USER, else ISC_USER (Firebird's own variable), else SYSDBA.
QString databaseUser(const IniFile &ini);

// The password of the server account, from the first of: DB_PASSWORD of an older
// settings file, the password given for this run (setRunPassword), ISC_PASSWORD
// (when ISC_USER names no other user), the desktop's keyring (read once a run), and
// for SYSDBA the default of DB_PASSWORD, kDefaultAdminPassword.
std::optional<QString> serverPassword(const IniFile &ini);
// Keeps the password for this run, in memory only.
void setRunPassword(const QString &server, const QString &user, const QString &password);
