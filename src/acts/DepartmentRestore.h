#pragma once

#include "store/BackupSet.h"

#include <QStringList>

struct DepartmentRestoreOutcome
{
    QStringList restored; // the files put in place
    QStringList kept;     // the files they replaced, kept beside them under a dated name
};

// "Восстановить": the files of the copy in `from` take the place of the working
// folder's. The copy is checked against its description first, then every file is
// restored under a temporary name beside its place and checked (it opens and holds
// the tables of its kind); only when all are good are the current files renamed to
// a dated name beside them and the restored ones put in place. Refused while any of
// the current files is open, naming who has it open as the engine tells. A copy
// made in another working folder has its register rows pointed at the acts files
// restored here. Every refusal is an AppError with a Russian message and leaves the
// working folder as it was.
DepartmentRestoreOutcome restoreDepartment(const QString &workDir, const QString &from, CopyProgress &progress);
