/*
 * Copies the templates embedded in the Qt resources under :/templates/EXCEL into a folder on disk.
 * It creates the folder first and never overwrites a file that is already there.
 */
#include "reports/ReportTemplates.h"

#include "common/AppError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ReportTemplates {

void install(const QString &excelDir)
{
    if (!QDir().mkpath(excelDir))
        throw AppError(QStringLiteral("Не удалось создать папку \"%1\"").arg(excelDir));
    for (QDirIterator it(QStringLiteral(":/templates/EXCEL"), QDir::Files); it.hasNext();) {
        it.next();
        const QString target = QDir(excelDir).filePath(it.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(it.filePath(), target))
            throw AppError(QStringLiteral("Не удалось записать шаблон \"%1\"").arg(target));
        // A copy taken from a Qt resource keeps the resource's read-only flags, so the owner is
        // given write access here.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace ReportTemplates
