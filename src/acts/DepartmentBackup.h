#pragma once

#include "store/BackupSet.h"

#include <QStringList>

// "Резервная копия": the department's data in one consistent copy per file,
// made by the engine's backup while the files stay in use.
struct DepartmentBackupOutcome
{
    QString folder;     // the copy made
    QStringList missing; // acts files the register names that are not there (not copied)
    QStringList pruned;  // older copies removed by SAVES_KEEP
};

// The files of the working folder's copy: BASE/SMETA.FDB, SPUSER.FDB, SPRAV.FDB and
// every acts file the register AKT_STROYKA names, each once; missing gets the
// register's files that do not exist.
std::vector<BackupItem> departmentFiles(const QString &workDir, QStringList &missing);

// Copies them into target, or into a new SAVES/<yyyy-MM-dd_HH-mm-ss> when target
// is empty; then, for a copy in SAVES, keeps only the newest SAVES_KEEP full
// copies. A failure or a stop (db::ServiceStopped) leaves no half copy.
DepartmentBackupOutcome backupDepartment(const QString &workDir, const QString &target, CopyProgress &progress);
