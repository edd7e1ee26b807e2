/*
 * Builds the Russian user message of a WorkbookError from its reason and the file path, shown with
 * the platform's native separators, and keeps the reason so callers can tell the cases apart.
 */
#include "common/workbook/WorkbookError.h"

#include <QDir>

namespace workbook {

namespace {

QString messageOf(WorkbookError::Reason reason, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (reason) {
    case WorkbookError::Reason::Missing:
        return QStringLiteral("Файл \"%1\" не найден.").arg(file);
    case WorkbookError::Reason::Unreadable:
        return QStringLiteral("Не удалось открыть файл \"%1\".").arg(file);
    case WorkbookError::Reason::NotWorkbook:
        return QStringLiteral("Файл \"%1\" не является книгой Excel (.xlsx, .xls) или OpenDocument (.ods).").arg(file);
    case WorkbookError::Reason::Damaged:
        return QStringLiteral("Книга \"%1\" повреждена и не может быть прочитана.").arg(file);
    case WorkbookError::Reason::Encrypted:
        return QStringLiteral("Книга \"%1\" защищена паролем и не может быть прочитана.").arg(file);
    case WorkbookError::Reason::NoSheets:
        return QStringLiteral("В книге \"%1\" нет ни одного листа с ячейками.").arg(file);
    }
    // Reached only for a value outside the enumerators; the message is then just the path.
    return file;
}

} // namespace

WorkbookError::WorkbookError(Reason reason, const QString &path)
    : AppError(messageOf(reason, path)), m_reason(reason)
{
}

} // namespace workbook
