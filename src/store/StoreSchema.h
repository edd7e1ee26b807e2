#pragma once

#include "common/db/Connection.h"

#include <QString>

// The definition scripts of the estimate store, built into the programs.
namespace StoreSchema {

QString script(const QString &name); // "smeta.sql", "older/organ-without-buhgalter.sql", ...

// Creates SMETA.FDB, SPUSER.FDB and SPRAV.FDB (with its seed rows) in baseDir.
// Refuses, with a Russian message in db::Error, when any of them exists.
void createStoreDatabases(const QString &baseDir, const db::ConnectionParams &account);

} // namespace StoreSchema
