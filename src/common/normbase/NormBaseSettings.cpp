/*
 * Reads the base folder and the four table passwords from section CONFIG.
 */
#include "common/normbase/NormBaseSettings.h"

#include "common/IniFile.h"

#include <QDir>

const QString NormBaseSettings::DirKey = QStringLiteral("NORM_BASE_DIR");

NormBaseSettings NormBaseSettings::read(const IniFile &ini, const QString &workDir)
{
    const QString section = QStringLiteral("CONFIG");
    NormBaseSettings settings;
    const QString dir = ini.readString(section, DirKey).trimmed();
    // Makes the path absolute against workDir and cleans it. With workDir /data/work and no
    // setting the result is /data/BaseNorm; an absolute setting is only cleaned.
    settings.dir = QDir::cleanPath(QDir(workDir).absoluteFilePath(dir.isEmpty() ? QStringLiteral("../BaseNorm") : dir));
    for (int i = 1; i <= 4; ++i)
        settings.passwords << ini.readString(section, QStringLiteral("NORM_PASSWORD_%1").arg(i));
    return settings;
}
