/*
 * Makes sure the run has a working password for the database account named in the settings file
 * before a window reaches the server's files, asking the user only when needed. logInToServer
 * reads the server and user from the settings. A plain DB_PASSWORD entry is passed on to
 * offerKeyring. Otherwise a known password is tried through refusal, and only after that is
 * LoginDialog opened, which checks each attempt with the same refusal. The accepted password goes
 * to setRunPassword and, on request, to the keyring; a new user name is written back to the file.
 */
#include "common/ui/ServerLogin.h"

#include "common/ErrorBoundary.h"
#include "common/IniFile.h"
#include "common/UserInteraction.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/PasswordKeyring.h"
#include "common/ui/LoginDialog.h"

#include <QFileInfo>

namespace {

const QString kConfig = QStringLiteral("CONFIG");
const QString kPasswordKey = QStringLiteral("DB_PASSWORD");

// Why the server refuses the account on the file; empty when it accepts it.
QString refusal(const QString &server, const QString &user, const QString &password, const QString &probeFile)
{
    try {
        // The probe path is the server, a colon and the file. Any exception while opening counts
        // as a refusal, and its user message becomes the reason.
        db::Connection::open({server + u':' + probeFile, user, password, kWorkRole});
        return {};
    } catch (const std::exception &e) {
        return userMessage(e);
    }
}

// The password of an older settings file goes into the keyring when the user agrees.
void offerKeyring(IniFile &ini, const QString &iniPath, const QString &server, const QString &user,
                  UserInteraction &ui)
{
    // Nothing changes when no keyring is available or the user declines; the plain entry stays in
    // the file.
    if (!keyring::available()
        || !ui.confirm(QStringLiteral("Пароль пользователя %1 записан в %2 открытым текстом (DB_PASSWORD).\n"
                                      "Перенести его в хранилище паролей рабочего стола?")
                           .arg(user.toUpper(), QFileInfo(iniPath).fileName())))
        return;
    const QString password = ini.readString(kConfig, kPasswordKey);
    const keyring::Result stored = keyring::writePassword(server, user, password);
    if (!stored.ok) {
        ui.warning(QStringLiteral("Пароль не перенесён в хранилище паролей: %1").arg(stored.error));
        return;
    }
    // The file entry is removed only after the keyring write succeeded, so a failed write leaves
    // the file as it was.
    setRunPassword(server, user, password);
    ini.remove(kConfig, kPasswordKey);
    ini.sync();
}

} // namespace

bool logInToServer(const QString &iniPath, const QString &probeFile, UserInteraction &ui, QWidget *parent)
{
    IniFile ini(iniPath);
    const QString server = databaseServer(ini);
    // An empty server name means the embedded engine, so nothing is asked.
    if (server.isEmpty())
        return true;
    const QString user = databaseUser(ini);
    if (ini.contains(kConfig, kPasswordKey)) {
        offerKeyring(ini, iniPath, server, user, ui);
        // The plain password is not tried on probeFile; the login counts as done whatever
        // offerKeyring did.
        return true;
    }
    QString reason;
    if (const auto known = serverPassword(ini)) {
        // A refused known password does not end the login: its reason becomes the dialog's first
        // error.
        reason = refusal(server, user, *known, probeFile);
        if (reason.isEmpty())
            return true;
    }
    LoginDialog dialog(server, user, keyring::available(),
                       [&](const QString &name, const QString &password) {
                           return refusal(server, name, password, probeFile);
                       },
                       parent);
    dialog.showError(reason);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The name is compared case-insensitively, so a name that differs only in case is not
    // rewritten.
    if (dialog.user().compare(user, Qt::CaseInsensitive) != 0) {
        ini.writeString(kConfig, QStringLiteral("DB_USER"), dialog.user());
        ini.sync();
    }
    setRunPassword(server, dialog.user(), dialog.password());
    if (dialog.remember()) {
        const keyring::Result stored = keyring::writePassword(server, dialog.user(), dialog.password());
        if (!stored.ok)
            ui.warning(QStringLiteral("Пароль не сохранён в хранилище паролей: %1").arg(stored.error));
    }
    return true;
}
