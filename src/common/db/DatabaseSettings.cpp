/*
 * Turns section CONFIG of the settings file into connection parameters, and finds a server
 * password by trying its sources in a fixed order. Passwords for this run are cached per account
 * in a process-wide hash. The hash also remembers a keyring miss as an empty optional, so the
 * keyring is asked at most once per account.
 */
#include "common/db/DatabaseSettings.h"

#include "common/IniFile.h"
#include "common/db/PasswordKeyring.h"

#include <QHash>

namespace {

const QString kConfig = QStringLiteral("CONFIG");

// The user is upper-cased and the server kept as written: "sysdba" on "db1" gives "SYSDBA@db1", so
// spellings of the user that differ only in case share one entry.
QString accountKey(const QString &server, const QString &user)
{
    return user.toUpper() + u'@' + server;
}

// The passwords of this run: given by the user, or read from the keyring (nothing
// there is remembered too, so that the keyring is asked once).
QHash<QString, std::optional<QString>> &runPasswords()
{
    static QHash<QString, std::optional<QString>> passwords;
    return passwords;
}

} // namespace

QString databaseServer(const IniFile &ini)
{
    return ini.readString(kConfig, QStringLiteral("DB_SERVER")).trimmed();
}

QString databaseUser(const IniFile &ini)
{
    const QString user = ini.readString(kConfig, QStringLiteral("DB_USER")).trimmed();
    if (!user.isEmpty())
        return user;
    const QString fromEnvironment = qEnvironmentVariable("ISC_USER").trimmed();
    return fromEnvironment.isEmpty() ? QStringLiteral("SYSDBA") : fromEnvironment;
}

std::optional<QString> serverPassword(const IniFile &ini)
{
    if (ini.contains(kConfig, QStringLiteral("DB_PASSWORD")))
        return ini.readString(kConfig, QStringLiteral("DB_PASSWORD"));
    const QString server = databaseServer(ini);
    const QString user = databaseUser(ini);
    const QString key = accountKey(server, user);
    // Only a stored password counts here; a remembered keyring miss falls through to the
    // environment.
    if (const auto given = runPasswords().constFind(key); given != runPasswords().cend() && given->has_value())
        return *given;
    const QString iscUser = qEnvironmentVariable("ISC_USER").trimmed();
    const QString iscPassword = qEnvironmentVariable("ISC_PASSWORD");
    // ISC_PASSWORD applies when ISC_USER is unset or names the same user, ignoring case.
    if (!iscPassword.isEmpty() && (iscUser.isEmpty() || iscUser.compare(user, Qt::CaseInsensitive) == 0))
        return iscPassword;
    // The keyring's answer, found or not, is stored so that later calls skip the keyring.
    if (!runPasswords().contains(key))
        runPasswords().insert(key, keyring::readPassword(server, user));
    if (const std::optional<QString> kept = runPasswords().value(key))
        return kept;
    // The administrator's password the programs always had, for servers set up with it.
    if (user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0)
        return kDefaultAdminPassword;
    return std::nullopt;
}

void setRunPassword(const QString &server, const QString &user, const QString &password)
{
    runPasswords().insert(accountKey(server, user), password);
}

db::ConnectionParams databaseParams(const IniFile &ini, const QString &filePath)
{
    db::ConnectionParams params;
    const QString server = databaseServer(ini);
    // Embedded engine: no server prefix, role or password, and DB_USER is read as written, without
    // the trimming and ISC_USER fallback used for a server.
    if (server.isEmpty()) {
        params.database = filePath;
        params.user = ini.readString(kConfig, QStringLiteral("DB_USER"), params.user);
        return params;
    }
    // A server database is named "server:path"; the role and a password are then required, and a
    // missing password stops the connection here.
    params.database = server + u':' + filePath;
    params.user = databaseUser(ini);
    params.role = kWorkRole;
    const std::optional<QString> password = serverPassword(ini);
    if (!password)
        throw db::Error(QStringLiteral("Не задан пароль пользователя %1 для сервера %2. Задайте его в переменной "
                                       "окружения ISC_PASSWORD или сохраните в хранилище паролей (окно \"Вход\", "
                                       "\"Запомнить\").")
                            .arg(params.user.toUpper(), server));
    params.password = *password;
    return params;
}
