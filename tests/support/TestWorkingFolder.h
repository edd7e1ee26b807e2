#pragma once

#include "common/IniFile.h"
#include "common/db/Connection.h"
#include "common/db/DatabaseSettings.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// A fresh working folder for a test, as WorkingFolder::create makes it, but copied from
// one made once per test program: the three empty stores are built once per run. The
// copies' writes are not forced to disk, which a test does not need.
namespace testfolder {

inline const QString &templateFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kamdor-template-XXXXXX"));
    static const QString path = [] {
        const QString work = dir.filePath(QStringLiteral("work"));
        WorkingFolder::create(work);
        const IniFile ini(WorkingFolder::iniPath(work));
        for (const char *store : {"SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB"})
            db::Connection::setForcedWrites(
                databaseParams(ini, WorkingFolder::baseDir(work) + u'/' + QLatin1String(store)), false);
        return work;
    }();
    return path;
}

} // namespace testfolder

inline void createTestWorkingFolder(const QString &workDir)
{
    const QDir from(testfolder::templateFolder());
    QDirIterator it(from.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(workDir);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = workDir + u'/' + from.relativeFilePath(source);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            QFile::remove(target);
            if (!QFile::copy(source, target))
                throw std::runtime_error("cannot copy the template working folder to " + target.toStdString());
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
}
