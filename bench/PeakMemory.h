#pragma once

#include <QByteArray>
#include <QFile>
#include <cstring>

// Memory figures of the running benchmark, from /proc/self/status.
namespace bench {

// VmHWM (peak) or VmRSS (now), in MiB.
inline double memoryMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

} // namespace bench
