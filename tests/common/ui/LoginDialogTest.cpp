#include "FileBytes.h"
#include "ScopedEnvironment.h"
#include "SessionKeyring.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/PasswordKeyring.h"
#include "common/ui/LoginDialog.h"
#include "common/ui/ServerLogin.h"
#include "common/ui/WidgetInteraction.h"
#include "ui/WhenModal.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

// "Ок" closes "Вход" only once the check accepts the account; a refusal is shown and
// the password asked again.
TEST(LoginDialog, ClosesOnlyOnAnAccountTheCheckAccepts)
{
    QStringList checked;
    LoginDialog dialog("db/3051", "ALICE", false, [&](const QString &user, const QString &password) {
        checked << user + "/" + password;
        return password == "right" ? QString() : QStringLiteral("Сервер не принял вход пользователя ALICE");
    });
    EXPECT_EQ(dialog.windowTitle(), "Вход");
    EXPECT_FALSE(dialog.cbRemember->isEnabled()) << "no keyring, nothing to remember in";
    EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);

    dialog.edPassword->setText("wrong");
    dialog.findChild<QPushButton *>("butOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.lbError->isHidden());
    EXPECT_EQ(dialog.lbError->text(), "Сервер не принял вход пользователя ALICE");
    EXPECT_TRUE(dialog.edPassword->text().isEmpty());

    dialog.edUser->setText("  ");
    dialog.findChild<QPushButton *>("butOk")->click();
    EXPECT_EQ(dialog.lbError->text(), "Введите имя пользователя.");

    dialog.edUser->setText(" alice ");
    dialog.edPassword->setText("right");
    dialog.findChild<QPushButton *>("butOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(checked, (QStringList{"ALICE/wrong", "alice/right"}));
    EXPECT_FALSE(dialog.remember());
}

// On a server without a known password the window asks; giving up starts nothing and
// the settings file stays as it was, whatever was typed.
TEST(ServerLogin, AsksForThePasswordAndWritesNothingWhenTheUserGivesUp)
{
    TempFolder dir;
    const QString ini = dir.file("kamdor.ini");
    const QByteArray settings = "[CONFIG]\r\nDB_SERVER=127.0.0.1/1\r\nDB_USER=ALICE\r\n";
    writeBytes(ini, settings);
    const ScopedEnvironment environment{{"ISC_USER", {}}, {"ISC_PASSWORD", {}}};
    WidgetInteraction ui;
    QString user, refusal;
    whenModal<QDialog>([&](QDialog *dialog) {
        user = dialog->findChild<QLineEdit *>("edUser")->text();
        dialog->findChild<QLineEdit *>("edPassword")->setText("secret");
        dialog->findChild<QPushButton *>("butOk")->click();
        refusal = dialog->findChild<QLabel *>("lbError")->text();
        dialog->findChild<QPushButton *>("butCancel")->click();
    });
    EXPECT_FALSE(logInToServer(ini, dir.file("BASE/SMETA.FDB"), ui));
    EXPECT_EQ(user, "ALICE");
    EXPECT_FALSE(refusal.isEmpty()) << "the unreachable server's reason is shown";
    EXPECT_EQ(fileBytes(ini), settings);
}

// The embedded engine asks nothing; an older file's DB_PASSWORD keeps working as it is
// (with no keyring to move it to, nothing is asked either).
TEST(ServerLogin, EmbeddedAndOlderFilesStartWithoutTheDialog)
{
    TempFolder dir;
    WidgetInteraction ui;
    const ScopedEnvironment noKeyring{{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}};
    for (const QByteArray &settings : {QByteArray("[CONFIG]\nSHOW_RAZDEL_AKT=1\n"),
                                       QByteArray("[CONFIG]\nDB_SERVER=127.0.0.1/1\nDB_PASSWORD=old\n")}) {
        const QString ini = dir.file("kamdor.ini");
        writeBytes(ini, settings);
        EXPECT_TRUE(logInToServer(ini, dir.file("BASE/SMETA.FDB"), ui));
        EXPECT_EQ(fileBytes(ini), settings);
    }
}

// With a keyring, the window offers to move an older file's password there: agreed to,
// the password leaves the settings file (nothing else of it changes) for the keyring.
TEST(ServerLogin, MovesAnOlderFilesPasswordIntoTheKeyring)
{
    SessionKeyring session;
    if (!session.failure().isEmpty())
        GTEST_SKIP() << session.failure().toStdString() << " (scripts/install-deps installs gnome-keyring)";
    TempFolder dir;
    const QString ini = dir.file("kamdor.ini");
    writeBytes(ini, "[CONFIG]\nDB_SERVER=127.0.0.1/1\nDB_USER=ERIK\nDB_PASSWORD=old secret\nSHOW_RAZDEL_AKT=1\n");
    WidgetInteraction ui;
    QString question;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == "Да")
                b->click();
    });
    EXPECT_TRUE(logInToServer(ini, dir.file("BASE/SMETA.FDB"), ui));
    EXPECT_TRUE(question.contains("открытым текстом")) << question.toStdString();
    EXPECT_EQ(fileBytes(ini), "[CONFIG]\nDB_SERVER=127.0.0.1/1\nDB_USER=ERIK\nSHOW_RAZDEL_AKT=1\n");
    EXPECT_EQ(keyring::readPassword("127.0.0.1/1", "ERIK"), QString("old secret"));
    const ScopedEnvironment environment{{"ISC_USER", {}}, {"ISC_PASSWORD", {}}};
    EXPECT_EQ(databaseParams(IniFile(ini), "/data/SMETA.FDB").password, "old secret");
    keyring::deletePassword("127.0.0.1/1", "ERIK");
}
