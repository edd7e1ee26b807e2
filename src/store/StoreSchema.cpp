/*
 * Creates the three store databases of BASE from SQL scripts built into the program's resources:
 * each file is created, its scripts run in order, and forced writes are switched on.
 */
#include "store/StoreSchema.h"

#include "common/db/Script.h"

#include <QFile>

namespace StoreSchema {

// Reads from the Qt resource tree under :/schema/; a missing script becomes a db::Error.
QString script(const QString &name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Не найден сценарий схемы \"%1\"").arg(name));
    return QString::fromUtf8(f.readAll());
}

void createStoreDatabases(const QString &baseDir, const db::ConnectionParams &account)
{
    const struct
    {
        const char *file;
        QStringList scripts;
    } stores[] = {
        {"SMETA.FDB", {QStringLiteral("smeta.sql")}},
        {"SPUSER.FDB", {QStringLiteral("spuser.sql")}},
        {"SPRAV.FDB", {QStringLiteral("sprav.sql"), QStringLiteral("sprav-seed.sql")}},
    };
    // Every file is checked before any is created, so a refusal leaves BASE unchanged.
    for (const auto &s : stores) {
        const QString path = baseDir + u'/' + QLatin1String(s.file);
        if (QFile::exists(path))
            throw db::Error(QStringLiteral("База данных \"%1\" уже существует").arg(path));
    }
    for (const auto &s : stores) {
        db::ConnectionParams params = account;
        params.database = baseDir + u'/' + QLatin1String(s.file);
        {
            auto connection = db::Connection::create(params);
            for (const QString &name : s.scripts)
                db::runScript(*connection, script(name));
        }
        db::Connection::setForcedWrites(params, true);
    }
}

} // namespace StoreSchema
