/*
 * Opens a finished report file, trying Calc first and the desktop's program second, and shows an
 * error when the file is missing or neither opens it.
 */
#include "reports/ui/OpenResult.h"

#include "common/UserInteraction.h"
#include "reports/OpenFormInCalc.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool OpenResultFile(const QString &path, UserInteraction &ui)
{
    if (!QFileInfo::exists(path)) {
        ui.error(QStringLiteral("Файл не найден:\n%1").arg(path));
        return false;
    }
    // The desktop's program is tried only when OpenFormInCalc returns false.
    if (!OpenFormInCalc(path) && !QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        ui.error(QStringLiteral("Не удалось открыть файл:\n%1").arg(path));
        return false;
    }
    return true;
}
