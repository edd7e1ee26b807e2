/*
 * Names the acts template file and creates it from the work.sql schema script. An existing file is
 * refused rather than overwritten, and forced writes are set on once the script has run.
 */
#include "acts/WorkTemplate.h"

#include "common/db/Script.h"
#include "store/StoreSchema.h"
#include "store/WorkingFolder.h"

#include <QFile>

namespace WorkTemplate {

QString fileName()
{
    return QStringLiteral("WORK.FDB");
}

QString path(const QString &workDir)
{
    return WorkingFolder::baseDir(workDir) + u'/' + fileName();
}

void create(const QString &baseDir, const db::ConnectionParams &account)
{
    db::ConnectionParams params = account;
    params.database = baseDir + u'/' + fileName();
    if (QFile::exists(params.database))
        throw db::Error(QStringLiteral("База данных \"%1\" уже существует").arg(params.database));
    {
        auto connection = db::Connection::create(params);
        db::runScript(*connection, StoreSchema::script(QStringLiteral("work.sql")));
    }
    db::Connection::setForcedWrites(params, true);
}

} // namespace WorkTemplate
