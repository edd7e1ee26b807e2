#pragma once

#include <QString>
#include <QStringList>

class UserInteraction;

// The accounts of a department's Firebird server (DB_SERVER of the working folder), made
// and dropped with the server administrator's account. A user gets the role kWorkRole on
// every file the programs use: the three stores, the acts template and each acts file
// of the register; new acts files copy the template's grants.
namespace ServerUsers {

struct Account
{
    QString user;
    QString password;
};

// Creates the account (or sets its new password when it exists and one is given) and
// gives it the role on every file; returns the files. An existing account needs no password.
QStringList add(const QString &workDir, const Account &admin, const QString &name, const QString &password,
                UserInteraction &ui);
// Takes the role back on every file and drops the account; returns the files.
QStringList remove(const QString &workDir, const Account &admin, const QString &name, UserInteraction &ui);

} // namespace ServerUsers
