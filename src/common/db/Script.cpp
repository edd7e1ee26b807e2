/*
 * Splits a SQL script into statements at the semicolons outside quotes, then runs them one by one,
 * committing after each.
 */
#include "common/db/Script.h"

#include "common/db/Connection.h"

namespace db {

QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        // A comment counts only outside quotes. It is replaced by a newline so that the text on
        // either side stays apart, and the loop's ++i then skips the comment's own newline.
        if (!quoted && c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
            while (i < script.size() && script[i] != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        // A doubled quote toggles twice, so 'it''s' leaves quoted false at its end. Example:
        // INSERT INTO T VALUES ('a;b'); -- x gives one statement.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u';') {
            // Empty pieces, such as the text between two semicolons, are dropped.
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void runScript(Connection &connection, const QString &script)
{
    for (const QString &statement : splitScript(script)) {
        connection.execute(statement);
        // Definitions must be committed before the next statement may use them.
        connection.commit();
    }
}

} // namespace db
