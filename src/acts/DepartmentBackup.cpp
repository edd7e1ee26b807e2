/*
 * Builds the list of databases that make up a department copy and hands it to BackupSet to write.
 * departmentFiles starts with the three stores of BASE, then reads the acts register from
 * SMETA.FDB and adds each distinct acts file that exists. backupDepartment writes the list to the
 * given target or to a new SAVES folder, and prunes older copies only in the SAVES case.
 */
#include "acts/DepartmentBackup.h"

#include "acts/AktRegister.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QFileInfo>

std::vector<BackupItem> departmentFiles(const QString &workDir, QStringList &missing)
{
    const IniFile ini(WorkingFolder::iniPath(workDir));
    std::vector<BackupItem> items;
    for (const char *store : {"SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB"}) {
        const QString path = WorkingFolder::baseDir(workDir) + u'/' + QLatin1String(store);
        items.push_back({databaseParams(ini, path), QStringLiteral("BASE/") + QLatin1String(store), path});
    }
    QStringList seen;
    // items.front() is SMETA.FDB, the first store pushed above, which holds the register.
    auto smeta = db::Connection::open(items.front().database);
    int external = 0;
    // Rows are compared by absolute path, so two rows naming one file give one item; a blank
    // BASE_FILE is skipped and not counted as missing.
    for (const AktStroykaRow &row : AktRegister::list(*smeta)) {
        const QString path = QFileInfo(row.BASE_FILE).absoluteFilePath();
        if (row.BASE_FILE.trimmed().isEmpty() || seen.contains(path))
            continue;
        seen << path;
        if (!QFileInfo::exists(path)) {
            missing << row.BASE_FILE;
            continue;
        }
        items.push_back({databaseParams(ini, path), BackupSet::nameIn(workDir, path, external), path});
    }
    return items;
}

DepartmentBackupOutcome backupDepartment(const QString &workDir, const QString &target, CopyProgress &progress)
{
    DepartmentBackupOutcome out;
    const std::vector<BackupItem> items = departmentFiles(workDir, out.missing);
    const QString saves = WorkingFolder::savesDir(workDir);
    out.folder = target.isEmpty() ? BackupSet::newCopyFolder(saves) : QFileInfo(target).absoluteFilePath();
    // Only the parent of the copy folder is made here.
    QDir().mkpath(QFileInfo(out.folder).path());
    BackupSet::write(out.folder, QStringLiteral("full"), QFileInfo(workDir).absoluteFilePath(), items, progress);
    // Only copies into SAVES prune; a copy to an explicit target leaves SAVES untouched.
    if (target.isEmpty()) {
        const IniFile ini(WorkingFolder::iniPath(workDir));
        out.pruned = BackupSet::prune(saves, ini.readInteger(QStringLiteral("CONFIG"), QLatin1String(kSavesKeepKey),
                                                             kSavesKeepDefault));
    }
    return out;
}
