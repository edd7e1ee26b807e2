#pragma once

#include "common/db/Connection.h"

#include <QString>

// The acts database template BASE/WORK.FDB: every project sent to acts gets a copy.
namespace WorkTemplate {

QString fileName(); // "WORK.FDB"
QString path(const QString &workDir);

// Creates the template in baseDir from its definition script.
// Refuses, with a Russian message in db::Error, when it exists.
void create(const QString &baseDir, const db::ConnectionParams &account);

} // namespace WorkTemplate
