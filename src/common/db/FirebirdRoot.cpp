#include "common/db/FirebirdRoot.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <unistd.h>

namespace db {

namespace {

QString makeRoot()
{
    const QString system = QStringLiteral(FIREBIRD_SYSTEM_ROOT);
    const QString root = QDir::tempPath() + QStringLiteral("/kamdor-firebird-%1").arg(getuid());
    QDir().mkpath(root);
    for (const char *entry : {"firebird.msg", "intl", "plugins", "lib", "plugins.conf", "UDF"}) {
        const QString target = system + u'/' + QLatin1String(entry);
        const QString link = root + u'/' + QLatin1String(entry);
        if (QFile::exists(target) && !QFileInfo(link).isSymLink())
            QFile::link(target, link);
    }
    const QByteArray conf = "# Written by Kamdor: lets several processes share database files.\n"
                            "ServerMode = SuperClassic\n";
    QFile existing(root + QStringLiteral("/firebird.conf"));
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != conf) {
        QSaveFile out(existing.fileName());
        if (out.open(QIODevice::WriteOnly)) {
            out.write(conf);
            out.commit();
        }
    }
    return root;
}

} // namespace

QString prepareFirebirdRoot()
{
    static const QString root = [] {
        const QByteArray set = qgetenv("FIREBIRD");
        if (!set.isEmpty())
            return QString::fromLocal8Bit(set);
        const QString made = makeRoot();
        qputenv("FIREBIRD", QFile::encodeName(made));
        // The engine's default lock folder, /tmp/firebird, belongs to whichever user made
        // it first and refuses every other user of the machine.
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString lock = made + QStringLiteral("/lock");
            QDir().mkpath(lock);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
        }
        return made;
    }();
    return root;
}

} // namespace db
