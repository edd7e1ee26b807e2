/*
 * Manages server accounts for a working folder using the administrator's own credentials.
 * AdminSession refuses a folder without DB_SERVER or an administrator without a user or password.
 * It opens files as server:path and lists the files a user needs. add creates the account, or sets
 * its new password, and then gives it the work role on each file. remove first takes the role back
 * on each file and drops the account last. Both return the files they handled.
 */
#include "acts/ServerUsers.h"

#include "acts/AktRegister.h"
#include "acts/WorkTemplate.h"
#include "common/IniFile.h"
#include "common/UserInteraction.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/RoleRights.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QFile>

namespace ServerUsers {

namespace {

// The administrator's attachments to the files of one working folder.
class AdminSession
{
public:
    AdminSession(const QString &workDir, const Account &admin) : m_workDir(workDir), m_admin(admin)
    {
        m_server = databaseServer(IniFile(WorkingFolder::iniPath(workDir)));
        if (m_server.isEmpty())
            throw db::Error(QStringLiteral("Учётные записи бывают только на сервере, а в kamdor.ini рабочей папки "
                                           "не задан DB_SERVER: базы открываются без сервера."));
        if (m_admin.user.isEmpty() || m_admin.password.isEmpty())
            throw db::Error(QStringLiteral("Задайте учётную запись администратора сервера в переменных окружения "
                                           "ISC_USER и ISC_PASSWORD."));
    }

    std::unique_ptr<db::Connection> open(const QString &file) const
    {
        // The file path is prefixed with the server from kamdor.ini, e.g. server "srv" and
        // "/d/BASE/SMETA.FDB" give "srv:/d/BASE/SMETA.FDB".
        return db::Connection::open({m_server + u':' + file, m_admin.user, m_admin.password, {}});
    }

    // The stores, the template and the register's acts files that exist (a missing one is told).
    QStringList files(db::Connection &smeta, UserInteraction &ui) const
    {
        const QString base = WorkingFolder::baseDir(m_workDir);
        QStringList files{base + QStringLiteral("/SMETA.FDB"), base + QStringLiteral("/SPUSER.FDB"),
                          base + QStringLiteral("/SPRAV.FDB"), WorkTemplate::path(m_workDir)};
        for (const AktStroykaRow &row : AktRegister::list(smeta)) {
            // The stores and the template are listed first, so a register row naming one of them,
            // or a file already added, is not listed twice.
            if (files.contains(row.BASE_FILE))
                continue;
            if (QFile::exists(row.BASE_FILE))
                files << row.BASE_FILE;
            else
                ui.warning(QStringLiteral("Файла Актов нет, он пропущен: %1").arg(row.BASE_FILE));
        }
        return files;
    }

private:
    QString m_workDir;
    Account m_admin;
    QString m_server;
};

// A password as an SQL text literal: DDL takes no parameters.
QString quoted(const QString &password)
{
    // Each single quote is doubled, e.g. it's becomes 'it''s'.
    QString text = password;
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

bool accountExists(db::Connection &connection, const QString &name)
{
    db::Cursor c = connection.query(QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = ?"), {name});
    return c.next();
}

QString checkedName(const QString &name)
{
    // Only identifiers pass, so the name can go into DDL text unquoted; it is upper-cased to match
    // SEC$USER_NAME, as Firebird stores unquoted names in upper case.
    if (!db::isIdentifier(name))
        throw db::Error(QStringLiteral("Имя пользователя \"%1\" не подходит: латинские буквы, цифры и \"_\", "
                                       "начиная с буквы.")
                            .arg(name));
    return name.toUpper();
}

} // namespace

QStringList add(const QString &workDir, const Account &admin, const QString &name, const QString &password,
                UserInteraction &ui)
{
    const QString user = checkedName(name);
    const AdminSession session(workDir, admin);
    auto smeta = session.open(WorkingFolder::baseDir(workDir) + QStringLiteral("/SMETA.FDB"));
    const bool exists = accountExists(*smeta, user);
    // An existing account given an empty password keeps its password; a new account cannot be made
    // without one.
    if (!exists && password.isEmpty())
        throw db::Error(QStringLiteral("Для нового пользователя %1 нужен пароль.").arg(user));
    // ALTER for an existing account and CREATE otherwise, committed before any grant so the user
    // exists when the grants are made.
    if (!exists || !password.isEmpty()) {
        smeta->execute(QStringLiteral("%1 USER %2 PASSWORD %3")
                           .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), user, quoted(password)));
        smeta->commit();
    }
    const QStringList files = session.files(*smeta, ui);
    for (const QString &file : files) {
        auto connection = session.open(file);
        db::rolerights::grantMissing(*connection, kWorkRole);
        db::rolerights::grantTo(*connection, kWorkRole, user);
    }
    return files;
}

QStringList remove(const QString &workDir, const Account &admin, const QString &name, UserInteraction &ui)
{
    const QString user = checkedName(name);
    // SYSDBA and the administrator running the command are refused, both compared in upper case.
    if (user == u"SYSDBA" || user == admin.user.toUpper())
        throw db::Error(QStringLiteral("Учётную запись администратора %1 удалить нельзя.").arg(user));
    const AdminSession session(workDir, admin);
    auto smeta = session.open(WorkingFolder::baseDir(workDir) + QStringLiteral("/SMETA.FDB"));
    const QStringList files = session.files(*smeta, ui);
    // Each connection is a temporary, released at the end of its statement after the revoke.
    for (const QString &file : files)
        db::rolerights::revokeFrom(*session.open(file), kWorkRole, user);
    // The account is dropped last and only if it exists, so repeating a remove after the account
    // is gone still revokes the role.
    if (accountExists(*smeta, user)) {
        smeta->execute(QStringLiteral("DROP USER %1").arg(user));
        smeta->commit();
    }
    return files;
}

} // namespace ServerUsers
