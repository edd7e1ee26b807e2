#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// Splits a script of definition and data statements at the semicolons that
// end them (not inside quotes), dropping "--" comments.
QStringList splitScript(const QString &script);

// Runs every statement of the script and commits.
void runScript(Connection &connection, const QString &script);

} // namespace db
