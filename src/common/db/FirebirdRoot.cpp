/*
 * Prepares the process environment for the embedded Firebird client. A per-user root folder
 * borrows the system install's files through symlinks and holds its own firebird.conf and lock
 * folder. That root is exported through FIREBIRD and FIREBIRD_LOCK once per process. The C
 * library's character type is also switched to UTF-8 so that file names convert.
 */
#include "common/db/FirebirdRoot.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <clocale>
#include <langinfo.h>
#include <unistd.h>

namespace db {

namespace {

QString makeRoot()
{
    const QString system = QStringLiteral(FIREBIRD_SYSTEM_ROOT);
    // One folder per user id in the temp dir, so users of one machine never share it.
    const QString root = QDir::tempPath() + QStringLiteral("/kamdor-firebird-%1").arg(getuid());
    QDir().mkpath(root);
    for (const char *entry : {"firebird.msg", "intl", "plugins", "lib", "plugins.conf", "UDF"}) {
        const QString target = system + u'/' + QLatin1String(entry);
        const QString link = root + u'/' + QLatin1String(entry);
        // Entries the install lacks are skipped, and an existing symlink is kept, so repeated runs
        // only add what is missing.
        if (QFile::exists(target) && !QFileInfo(link).isSymLink())
            QFile::link(target, link);
    }
    const QByteArray conf = "# Written by Kamdor: lets several processes share database files.\n"
                            "ServerMode = SuperClassic\n";
    QFile existing(root + QStringLiteral("/firebird.conf"));
    // The file is rewritten only when it is absent or different. QSaveFile replaces it whole, so a
    // process reading it at the same moment never sees half a file.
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
    // The lambda runs once per process; later calls return the root fixed by the first.
    static const QString root = [] {
        const QByteArray set = qgetenv("FIREBIRD");
        // A FIREBIRD the user already set wins, and then neither the root nor FIREBIRD_LOCK is
        // touched.
        if (!set.isEmpty())
            return QString::fromLocal8Bit(set);
        const QString made = makeRoot();
        // Set before any attachment so that the client library reads this root's configuration.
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

void useUtf8FileNames()
{
    const auto isUtf8 = [] { return qstricmp(nl_langinfo(CODESET), "UTF-8") == 0; };
    if (isUtf8())
        return;
    QByteArray name = std::setlocale(LC_CTYPE, nullptr);
    // Keeps the locale name up to its dot: ru_RU.KOI8-R gives ru_RU, which is tried next as
    // ru_RU.UTF-8, and then C.UTF-8 is tried.
    name.truncate(name.indexOf('.') >= 0 ? name.indexOf('.') : name.size());
    for (const QByteArray &candidate : {name + ".UTF-8", QByteArray("C.UTF-8")}) {
        // A failed setlocale leaves the character type as it was. When neither candidate works,
        // the function returns without a change.
        if (std::setlocale(LC_CTYPE, candidate.constData()) && isUtf8())
            return;
    }
}

} // namespace db
