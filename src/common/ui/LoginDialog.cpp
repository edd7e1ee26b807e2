/*
 * Builds the login dialog in code and validates it on OK. accept refuses an empty user name
 * locally, then passes the name and password to the check. It closes the dialog only when the
 * check returns an empty string, otherwise it shows the returned reason.
 */
#include "common/ui/LoginDialog.h"

#include "common/ui/OkCancelButtons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LoginDialog::LoginDialog(const QString &server, const QString &user, bool keyringAvailable, Check check,
                         QWidget *parent)
    : QDialog(parent), m_check(std::move(check))
{
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(QStringLiteral("Вход"));
    auto *layout = new QVBoxLayout(this);
    auto *serverLabel = new QLabel(QStringLiteral("Сервер: %1").arg(server), this);
    layout->addWidget(serverLabel);
    auto *form = new QFormLayout;
    edUser = new QLineEdit(user, this);
    edUser->setObjectName(QStringLiteral("edUser"));
    form->addRow(QStringLiteral("Пользователь"), edUser);
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Пароль"), edPassword);
    layout->addLayout(form);
    cbRemember = new QCheckBox(QStringLiteral("Запомнить"), this);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    // Without a keyring the box is disabled, and remember() is then false even if it is checked.
    cbRemember->setEnabled(keyringAvailable);
    if (!keyringAvailable)
        cbRemember->setToolTip(QStringLiteral("Хранилище паролей рабочего стола недоступно"));
    layout->addWidget(cbRemember);
    lbError = new QLabel(this);
    lbError->setObjectName(QStringLiteral("lbError"));
    lbError->setWordWrap(true);
    lbError->setStyleSheet(QStringLiteral("color: #b00000"));
    // Hidden until showError gets a non-empty text; an empty text hides it again.
    lbError->hide();
    layout->addWidget(lbError);
    layout->addWidget(new OkCancelButtons(this));
    (user.isEmpty() ? edUser : edPassword)->setFocus();
}

QString LoginDialog::user() const
{
    // Trimmed, so a name of only spaces counts as empty and accept refuses it. The password is
    // returned as typed.
    return edUser->text().trimmed();
}

QString LoginDialog::password() const
{
    return edPassword->text();
}

bool LoginDialog::remember() const
{
    return cbRemember->isEnabled() && cbRemember->isChecked();
}

void LoginDialog::showError(const QString &text)
{
    lbError->setText(text);
    lbError->setVisible(!text.isEmpty());
}

void LoginDialog::accept()
{
    if (user().isEmpty()) {
        showError(QStringLiteral("Введите имя пользователя."));
        edUser->setFocus();
        return;
    }
    const QString error = m_check(user(), password());
    if (!error.isEmpty()) {
        showError(error);
        // After a refused check only the password is cleared; the user name stays for the next
        // try.
        edPassword->clear();
        edPassword->setFocus();
        return;
    }
    QDialog::accept();
}
