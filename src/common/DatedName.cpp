/*
 * Derives a timestamped name in the folder of a given file, counting up a suffix until no existing
 * file has that name.
 */
#include "common/DatedName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString datedSibling(const QString &file)
{
    const QFileInfo info(file);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName(), stamp, info.suffix()));
    // For WORK.FDB with WORK_<stamp>.FDB taken, it tries WORK_<stamp>_2.FDB, then _3, and so on.
    for (int n = 2; QFile::exists(name); ++n)
        name = info.dir().filePath(
            QStringLiteral("%1_%2_%3.%4").arg(info.completeBaseName(), stamp).arg(n).arg(info.suffix()));
    return name;
}
