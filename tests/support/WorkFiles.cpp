/*
 * Makes acts database files for tests from one template built per program, and reads facts back
 * from them for assertions.
 */
#include "WorkFiles.h"

#include "acts/WorkTemplate.h"
#include "common/db/Script.h"
#include "common/db/Statement.h"
#include "store/StoreSchema.h"

#include <QFile>

QString workTemplateFile()
{
    // The folder is static, so the template file lasts until the program ends; the lambda builds
    // it only on the first call.
    static TempFolder folder;
    static const QString file = [] {
        WorkTemplate::create(folder.path(), {});
        return folder.file(WorkTemplate::fileName());
    }();
    return file;
}

void makeWorkFile(const QString &path, bool older)
{
    // QFile::copy does not overwrite, so a file left at path is removed first.
    QFile::remove(path);
    if (!QFile::copy(workTemplateFile(), path))
        throw db::Error(QStringLiteral("copy failed: ") + path);
    // Tests need no synchronous writes; without them a schema change is quick.
    db::Connection::setForcedWrites({path}, false);
    if (older) {
        auto work = db::Connection::open({path});
        // Turns the copy back into the form the upgrade scripts start from.
        db::runScript(*work, StoreSchema::script(QStringLiteral("older/work-before-upgrades.sql")));
    }
}

int columnLength(db::Connection &work, const QString &table, const QString &column)
{
    // Names are compared as the system tables store them, so unquoted identifiers must be passed
    // in upper case.
    db::Cursor c = work.query(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                             "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                              {table, column});
    // 0 when no such column is found.
    return c.next() ? c.toInt(0) : 0;
}

QStringList rowsOf(db::Connection &work, const QString &sql, const std::vector<db::Value> &params)
{
    QStringList rows;
    db::Cursor c = work.query(sql, params);
    while (c.next()) {
        QStringList fields;
        for (int i = 0; i < c.columnCount(); ++i)
            fields << (c.isNull(i) ? QStringLiteral("<null>") : c.toString(i));
        rows << fields.join(u'\t');
    }
    return rows;
}
