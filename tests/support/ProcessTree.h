#pragma once

#include <QMap>
#include <QString>

// The processes a test's program started, read from /proc.

// The processes a process started, and theirs, with their names ("soffice.bin").
QMap<qint64, QString> descendantsOf(qint64 root);

// Gone, or a zombie nobody has reaped yet.
bool processEnded(qint64 pid);

// Whether one of the processes is a soffice.bin converting forms (running the
// conversion macro, not only making its profile).
bool sofficeConverting(const QMap<qint64, QString> &processes);
