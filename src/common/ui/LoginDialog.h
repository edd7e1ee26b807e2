#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

// "Вход": the user and password of a server account, with "Запомнить" (keep the password
// in the desktop's keyring, offered only when there is one). "Ок" closes the dialog only
// once the check accepts the account; otherwise its reason is shown and the password
// asked again.
class LoginDialog : public QDialog
{
public:
    // The check's answer: empty when the server accepted the account, else why not.
    using Check = std::function<QString(const QString &user, const QString &password)>;

    LoginDialog(const QString &server, const QString &user, bool keyringAvailable, Check check,
                QWidget *parent = nullptr);

    QString user() const;
    QString password() const;
    bool remember() const;
    void showError(const QString &text);

    void accept() override;

    QLineEdit *edUser;
    QLineEdit *edPassword;
    QCheckBox *cbRemember;
    QLabel *lbError;

private:
    Check m_check;
};
