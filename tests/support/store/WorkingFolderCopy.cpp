/*
 * Builds one template working folder per process, with forced writes off on its three stores, then
 * copies that tree, hidden entries included, into each test's folder.
 */
#include "store/WorkingFolderCopy.h"

#include "TempFolder.h"

#include "common/db/Connection.h"
#include "estimates/WorkingFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

const QString &templateFolder()
{
    // Static, so the temporary folder outlives every test, and the slow creation runs only on the
    // first call.
    static TempFolder folder;
    static const QString path = [] {
        WorkingFolder::create(folder.path());
        const QDir base(WorkingFolder::baseDir(folder.path()));
        for (const char *store : {"SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB"})
            db::Connection::setForcedWrites({base.filePath(QLatin1String(store))}, false);
        return folder.path();
    }();
    return path;
}

} // namespace

void makeWorkingFolder(const QString &workDir)
{
    const QDir from(templateFolder());
    const QDir to(workDir);
    QDirIterator it(from.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString target = to.filePath(from.relativeFilePath(entry.filePath()));
        // QFile::copy does not overwrite, so workDir must not already hold any of the template's
        // files; any failed entry throws with its target path.
        const bool copied = entry.isDir() ? to.mkpath(target) : QFile::copy(entry.filePath(), target);
        if (!copied)
            throw db::Error(QStringLiteral("Не удалось скопировать \"%1\"").arg(target));
    }
}
