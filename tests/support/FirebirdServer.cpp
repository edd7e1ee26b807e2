/*
 * Runs a private Firebird server for tests from a temporary root. The constructor links the
 * installed engine files into the root and writes a configuration naming a free loopback port and
 * a security database inside the root. It then creates that database with the administrator
 * account through isql-fb, starts the server and polls its port. If the binary is missing, the
 * configuration can't be written, the database isn't made or the server doesn't answer, a reason
 * goes into m_failure and the constructor returns early.
 */
#include "FirebirdServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSystemRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServer = QStringLiteral("/usr/sbin/firebird");

// Binds port 0 on the loopback and returns the port the system chose.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && getsockname(s, reinterpret_cast<sockaddr *>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

// Makes a single connection attempt to the loopback port. The start-up loop takes a successful
// connect as the sign that the server is listening.
bool accepts(int port)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

} // namespace

FirebirdServer::FirebirdServer() : m_root(QDir::tempPath() + QStringLiteral("/kamdor-fbserver-XXXXXX"))
{
    if (!QFile::exists(kServer)) {
        m_failure = QStringLiteral("%1 is missing (scripts/install-deps installs firebird3.0-server)").arg(kServer);
        return;
    }
    const QString root = m_root.path();
    // Links the installed files rather than copying them. The server finds its messages, plugins
    // and libraries here, while firebird.conf, the lock folder and security3.fdb stay this root's
    // own.
    for (const char *entry : {"firebird.msg", "intl", "plugins", "lib", "plugins.conf", "UDF"})
        QFile::link(kSystemRoot + u'/' + QLatin1String(entry), root + u'/' + QLatin1String(entry));
    QDir(root).mkdir(QStringLiteral("lock"));
    // Chosen before the configuration is written, because the configuration names it.
    m_port = freePort();
    QFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::WriteOnly)) {
        m_failure = QStringLiteral("cannot write %1").arg(conf.fileName());
        return;
    }
    conf.write(QStringLiteral("ServerMode = Super\nRemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2/security3.fdb\nAuthServer = Srp\nUserManager = Srp\n")
                   .arg(m_port)
                   .arg(root)
                   .toUtf8());
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes both isql-fb and the server read this root's firebird.conf. FIREBIRD_LOCK
    // keeps their lock files inside the root.
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));

    // The security database with the account, made by the embedded engine of this root.
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.setWorkingDirectory(root);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q")});
    isql.write(QStringLiteral("CREATE DATABASE '%1/security3.fdb'; CREATE USER %2 PASSWORD '%3'; COMMIT;\n")
                   .arg(root, QLatin1String(kAdminUser), QLatin1String(kAdminPassword))
                   .toUtf8());
    isql.closeWriteChannel();
    // Success is judged by the database file existing after at most 60 seconds. Otherwise isql's
    // output becomes the reason.
    if (!isql.waitForFinished(60000) || !QFile::exists(root + QStringLiteral("/security3.fdb"))) {
        m_failure = QStringLiteral("the security database was not made: ") + QString::fromUtf8(isql.readAll());
        return;
    }

    m_server.setProcessEnvironment(env);
    m_server.setWorkingDirectory(root);
    // Merged channels let readAll below carry the server's error output as well.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(kServer, {});
    QElapsedTimer waited;
    waited.start();
    // Polls every 50 ms and gives up after 20 seconds, or at once if the process has exited.
    while (!accepts(m_port)) {
        if (waited.elapsed() > 20000 || m_server.state() == QProcess::NotRunning) {
            m_failure = QStringLiteral("the server did not start: ") + QString::fromUtf8(m_server.readAll());
            return;
        }
        QThread::msleep(50);
    }
}

FirebirdServer::~FirebirdServer()
{
    // Also covers a constructor that returned before starting the server.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Terminates first, waits up to 10 seconds, then kills and waits up to 5 more.
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

QString FirebirdServer::address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

db::ConnectionParams FirebirdServer::admin(const QString &file) const
{
    return {address() + u':' + file, QLatin1String(kAdminUser), QLatin1String(kAdminPassword), {}};
}
