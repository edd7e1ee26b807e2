#include "common/db/DatabaseSettings.h"

#include "common/IniFile.h"

db::ConnectionParams databaseParams(const IniFile &ini, const QString &filePath)
{
    db::ConnectionParams params;
    const QString config = QStringLiteral("CONFIG");
    const QString server = ini.readString(config, QStringLiteral("DB_SERVER")).trimmed();
    params.database = server.isEmpty() ? filePath : server + u':' + filePath;
    params.user = ini.readString(config, QStringLiteral("DB_USER"), params.user);
    params.password = ini.readString(config, QStringLiteral("DB_PASSWORD"), params.password);
    return params;
}
