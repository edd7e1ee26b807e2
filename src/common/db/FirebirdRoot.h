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

// The client library turns a database's file name from the C library's character type
// into UTF-8 and back; Qt always writes file names in UTF-8. Under the C locale, or a
// locale the machine lacks (LANG=ru_RU.UTF-8 not generated), that type is ASCII and no
// Cyrillic path opens. This makes the character type UTF-8 (the locale's own UTF-8 form,
// else C.UTF-8). Call it after the Q*Application is made, which sets the locale.
void useUtf8FileNames();

} // namespace db
