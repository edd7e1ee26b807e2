#include "reports/OpenFormInCalc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool isWebPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(512);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.trimmed().startsWith('<');
}

// Whether this LibreOffice can show a window: the "nogui" packages have no window
// system plugin beside soffice, and such a soffice aborts when asked for a window.
bool hasWindowPlugin(const QString &soffice)
{
    const QDir program = QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir();
    return !program.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

} // namespace

bool OpenFormInCalc(const QString &path)
{
    if (!isWebPage(path))
        return false;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || !hasWindowPlugin(soffice))
        return false;
    return QProcess::startDetached(soffice,
                                   {QStringLiteral("--calc"), QStringLiteral("--infilter=HTML (StarCalc)"), path});
}
