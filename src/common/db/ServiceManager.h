#pragma once

#include "common/db/Connection.h"

#include <QString>
#include <functional>

class QIODevice;

namespace db {

// A backup or restore stopped at the caller's request (Ctrl+C, "Отмена").
class ServiceStopped : public Error
{
public:
    ServiceStopped() : Error(QStringLiteral("Операция прервана.")) {}
};

// Told the bytes moved so far, now and then (at least once a second while the
// engine works); returns false to stop the work, which then throws ServiceStopped.
using ServiceProgress = std::function<bool(qint64 bytes)>;

// Firebird's backup and restore (the services API behind gbak), for the file of a
// connection's parameters: in-process for a plain path, on the server for
// "host:path". The backup data always travels through this process (the engine
// writes it to its standard output, we read it; a restore is fed the same way),
// so a server's copy lands where the client keeps it and the server needs no
// folder it may write to.
namespace ServiceManager {

// The file's path of a database parameter, without the server's "host:".
QString databaseFile(const QString &database);

// Writes a consistent backup of the database (one snapshot, as gbak makes it,
// also while others write) to out.
void backup(const ConnectionParams &database, QIODevice &out, const ServiceProgress &progress);

// Makes the database anew from a backup read from in; the file must not exist.
// A damaged backup fails with the engine's message.
void restore(QIODevice &in, const ConnectionParams &database, const ServiceProgress &progress);

} // namespace ServiceManager

} // namespace db
