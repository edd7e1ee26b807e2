#pragma once

#include <QString>

namespace db {

// The embedded engine's default mode locks a database file to one process.
// Before the first attachment this points the client library (variable
// FIREBIRD) at a private root whose firebird.conf asks for SuperClassic, so
// several copies of the programs, and isql-fb run with the same variable,
// share the files. A FIREBIRD already set by the user is left alone.
// Returns the root in force.
QString prepareFirebirdRoot();

} // namespace db
