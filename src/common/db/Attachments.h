#pragma once

#include "common/db/Connection.h"

#include <QStringList>

namespace db {

// The other attachments to a database as the engine tells them, one text each:
// the account, and where known the program, its process number and the address
// it came from ("SYSDBA, /usr/bin/kamdor-cli, процесс 4711"). Empty when nobody
// else has it open, or when the file cannot be attached at all.
QStringList otherAttachments(const ConnectionParams &database);

} // namespace db
