#pragma once

#include "common/db/Connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own: its own root, configuration, security database
// (account SYSDBA / pondwheat) and lock folder, on a free local port; stopped when the
// object goes. No service needs to run on the machine.
class FirebirdServer
{
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Empty when the server runs; otherwise why it does not.
    const QString &failure() const { return m_failure; }
    // "127.0.0.1/PORT", as DB_SERVER in kamdor.ini names it.
    QString address() const;
    // The administrator's attachment parameters for a file of the server.
    db::ConnectionParams admin(const QString &file) const;

    static constexpr const char *kAdminUser = "SYSDBA";
    static constexpr const char *kAdminPassword = "pondwheat";

private:
    QTemporaryDir m_root;
    QProcess m_server;
    int m_port = 0;
    QString m_failure;
};
