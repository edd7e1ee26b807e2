#pragma once

#include <QFile>
#include <cstring>

// Memory figures of this process for the benchmarks, from /proc/self.
namespace ProcessMemory {

// VmHWM (the peak) or VmRSS (now) of /proc/self/status, in MiB.
inline double mebibytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

inline double peak() { return mebibytes("VmHWM:"); }

// Lets the peak count from here, so that the preparation of a benchmark is not taken for its peak.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace ProcessMemory
