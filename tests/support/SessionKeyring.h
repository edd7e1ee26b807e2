#pragma once

#include "TempFolder.h"
#include "common/db/PasswordKeyring.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <memory>

// A desktop keyring of the test's own: a private session bus with GNOME Keyring's secret
// service on it, its keyring files in a temporary folder, unlocked. The test process
// points DBUS_SESSION_BUS_ADDRESS at it while the object lives. failure() says why there
// is none (gnome-keyring is not installed, say).
class SessionKeyring
{
public:
    SessionKeyring()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || bus.isEmpty()) {
            m_failure = QStringLiteral("gnome-keyring-daemon or dbus-daemon is not installed");
            return;
        }
        m_bus.start(bus, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_bus.waitForReadyRead(10000)) {
            m_failure = QStringLiteral("the session bus did not start");
            return;
        }
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        m_saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.file(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        m_keyring.setProcessEnvironment(env);
        m_keyring.start(daemon, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                 QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(10000)) {
            m_failure = QStringLiteral("gnome-keyring-daemon did not start");
            return;
        }
        m_keyring.write("test\n");
        m_keyring.closeWriteChannel();
        // The daemon prints nothing once it serves: the keyring answers when it does.
        QElapsedTimer waited;
        waited.start();
        while (!keyring::available()) {
            if (waited.elapsed() > 10000 || m_keyring.state() == QProcess::NotRunning) {
                m_failure = QStringLiteral("gnome-keyring-daemon did not answer: ")
                    + QString::fromUtf8(m_keyring.readAllStandardError());
                return;
            }
            QThread::msleep(100);
        }
        // Answering is not yet taking passwords: its login keyring comes a moment later.
        const QString probe = QStringLiteral("session-keyring-probe");
        while (!keyring::writePassword(probe, probe, probe).ok) {
            if (waited.elapsed() > 10000) {
                m_failure = QStringLiteral("gnome-keyring-daemon took no password");
                return;
            }
            QThread::msleep(100);
        }
        keyring::deletePassword(probe, probe);
    }
    ~SessionKeyring()
    {
        for (QProcess *p : {&m_keyring, &m_bus}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
        if (!m_address.isEmpty()) {
            if (m_saved.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", m_saved);
        }
    }
    SessionKeyring(const SessionKeyring &) = delete;
    SessionKeyring &operator=(const SessionKeyring &) = delete;

    const QString &failure() const { return m_failure; }

private:
    TempFolder m_home;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
    QByteArray m_saved;
    QString m_failure;
};
