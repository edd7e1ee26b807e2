/*
 * Derives the paths inside a working folder and creates a new one: its subfolders, the three empty
 * stores from the built-in scripts, and kamdor.ini with SHOW_RAZDEL_AKT.
 */
#include "store/WorkingFolder.h"

#include "common/db/DatabaseSettings.h"
#include "common/IniFile.h"
#include "store/StoreSchema.h"

#include <QDir>

namespace WorkingFolder {

QString iniPath(const QString &workDir) { return workDir + QStringLiteral("/kamdor.ini"); }
QString baseDir(const QString &workDir) { return workDir + QStringLiteral("/BASE"); }
QString dataDir(const QString &workDir) { return workDir + QStringLiteral("/DATA"); }
QString resultDir(const QString &workDir) { return workDir + QStringLiteral("/RESULT"); }
QString savesDir(const QString &workDir) { return workDir + QStringLiteral("/SAVES"); }
QString excelDir(const QString &workDir) { return workDir + QStringLiteral("/EXCEL"); }
QString setCountIni(const QString &workDir) { return workDir + QStringLiteral("/INI/SET_COUNT.INI"); }

void create(const QString &workDir)
{
    // mkpath succeeds on folders that already exist, so only a real failure stops the creation.
    const QDir root(workDir);
    for (const char *sub : {"BASE", "DATA", "RESULT", "SAVES", "EXCEL", "INI"})
        if (!root.mkpath(QLatin1String(sub)))
            throw db::Error(QStringLiteral("Не удалось создать папку \"%1\"").arg(root.filePath(QLatin1String(sub))));

    IniFile ini(iniPath(workDir));
    // The account comes from kamdor.ini with no database path; createStoreDatabases() sets each
    // file's own. Its refusal throws before the flag is written.
    StoreSchema::createStoreDatabases(baseDir(workDir), databaseParams(ini, QString()));
    // An existing setting is kept as it is.
    if (!ini.contains(QStringLiteral("CONFIG"), QStringLiteral("SHOW_RAZDEL_AKT")))
        ini.writeBool(QStringLiteral("CONFIG"), QStringLiteral("SHOW_RAZDEL_AKT"), false);
    ini.sync();
}

} // namespace WorkingFolder
