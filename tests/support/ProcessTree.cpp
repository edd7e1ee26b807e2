/*
 * Reads the process table from /proc to find what a test's program started and whether it has
 * finished. descendantsOf links each process to its parent from the stat files, then walks outward
 * from the root breadth first; the root itself is not in the result.
 */
#include "ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMultiMap>
#include <QStringList>

namespace {

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fields of /proc/PID/stat after the command's name: state, parent, ...
QStringList statOf(qint64 pid)
{
    const QByteArray stat = procFile(pid, "stat");
    // The command name in parentheses may hold spaces or ')', so fields are counted from two
    // characters past the last ')': index 0 is the state, 1 the parent.
    return QString::fromLatin1(stat.mid(stat.lastIndexOf(')') + 2)).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QMap<qint64, QString> descendantsOf(qint64 root)
{
    QMultiMap<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            children.insert(statOf(pid).value(1).toLongLong(), pid);
    }
    QMap<qint64, QString> found;
    QList<qint64> queue{root};
    while (!queue.isEmpty())
        for (qint64 child : children.values(queue.takeFirst())) {
            found.insert(child, QString::fromLatin1(procFile(child, "comm").trimmed()));
            queue << child;
        }
    return found;
}

bool processEnded(qint64 pid)
{
    // An unreadable stat, as for a process already gone, gives an empty state.
    const QString state = statOf(pid).value(0);
    return state.isEmpty() || state == u"Z" || state == u"X";
}

bool sofficeConverting(const QMap<qint64, QString> &processes)
{
    for (auto it = processes.cbegin(); it != processes.cend(); ++it)
        if (it.value() == u"soffice.bin" && procFile(it.key(), "cmdline").contains("Module1.Convert"))
            return true;
    return false;
}
