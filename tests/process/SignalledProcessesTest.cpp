#include "CliProcess.h"
#include "TempFolder.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QString programPath(const char *program)
{
    return QStringLiteral(KAMDOR_BINARY_DIR "/app/") + QLatin1String(program);
}

// Waits for a condition, checking it every 50 ms.
template <typename Condition>
bool waitUntil(int limitMs, Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

const QStringList kStores = {QStringLiteral("SMETA.FDB"), QStringLiteral("SPUSER.FDB"), QStringLiteral("SPRAV.FDB")};

// Whether the process has these files open.
bool holds(qint64 pid, const QStringList &files)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    QStringList open;
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open << QFileInfo(QFile::symLinkTarget(fds.filePath(fd))).fileName();
    return std::all_of(files.begin(), files.end(), [&](const QString &f) { return open.contains(f); });
}

struct Ending
{
    bool ended = false;
    bool normalExit = false;
    int rc = -1;
    qint64 ms = 0;
};

// Waits at most limitMs for the process to end; a process still running is killed.
Ending waitForEnd(QProcess &process, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    Ending e;
    e.ended = process.waitForFinished(limitMs);
    e.ms = timer.elapsed();
    if (!e.ended) {
        process.kill();
        process.waitForFinished(5000);
        return e;
    }
    e.normalExit = process.exitStatus() == QProcess::NormalExit;
    e.rc = process.exitCode();
    return e;
}

Ending signalAndWait(QProcess &process, int signal, int limitMs)
{
    ::kill(pid_t(process.processId()), signal);
    return waitForEnd(process, limitMs);
}

// Another process attaches right after, and reads what is committed.
QString secondProcessReads(const QString &workDir, const QByteArray &sql, const QString &store = QStringLiteral("SMETA"))
{
    const ProcessRun run = runCliIn(workDir, {QStringLiteral("sql"), QStringLiteral("--db"), store}, sql);
    EXPECT_EQ(run.rc, 0) << run.all().toStdString();
    return run.out;
}

// A window program on a working folder, with its settings kept in the test's folder,
// once it has these files open.
void startWindow(QProcess &program, const char *name, const QString &workDir, const QStringList &files,
                 const QString &platform = QStringLiteral("offscreen"), const QString &display = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), workDir + QStringLiteral("/config"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(programPath(name), {QStringLiteral("--workdir"), workDir});
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(waitUntil(30000, [&] { return holds(program.processId(), files); }))
        << program.readAll().toStdString();
}

class SignalledProcesses : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new TempFolder;
        WorkingFolder::create(s_dir->path());
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString workDir() { return s_dir->path(); }

private:
    static TempFolder *s_dir;
};

TempFolder *SignalledProcesses::s_dir = nullptr;

const QByteArray kLongInsert = "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN "
                               "INSERT INTO SP_MONTH (KOD, NAME) VALUES (99, 'не сохранится'); "
                               "WHILE (I < 2000000000) DO I = I + 1; END\n";

struct CliCase
{
    int signal;
    int rc;
    bool statementRunning;
};

} // namespace

// kamdor-cli sql with its input kept open: waiting for a line, or inside a long
// statement whose insert is not committed.
TEST_F(SignalledProcesses, CliEndsWithinTwoSecondsRollingBackTheOpenTransaction)
{
    for (const CliCase c : {CliCase{SIGINT, 130, true}, CliCase{SIGTERM, 143, true}, CliCase{SIGTERM, 143, false},
                            CliCase{SIGINT, 130, false}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.statementRunning ? ", statement running" : ", idle"));
        QProcess cli;
        cli.start(kamdorCliPath(), {QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("SPRAV"),
                                    QStringLiteral("--workdir"), workDir()});
        cli.write("SELECT COUNT(*) FROM SP_MONTH\n");
        QByteArray out;
        ASSERT_TRUE(waitUntil(30000, [&] {
            cli.waitForReadyRead(50);
            out += cli.readAllStandardOutput();
            return out.contains("--");
        }));
        if (c.statementRunning) {
            cli.write(kLongInsert);
            QThread::msleep(1000);
        }

        const Ending e = signalAndWait(cli, c.signal, 2000);
        ASSERT_TRUE(e.ended) << "still running 2 s after the signal";
        EXPECT_TRUE(e.normalExit);
        EXPECT_EQ(e.rc, c.rc);
        EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(u"Прервано"));

        EXPECT_EQ(secondProcessReads(workDir(), "SELECT COUNT(*) FROM SP_MONTH WHERE KOD = 99\n", QStringLiteral("SPRAV")),
                  QStringLiteral("0\n--\n"));
    }
}

// SIGTERM, SIGHUP and SIGINT end the window program as its exit action does.
TEST_F(SignalledProcesses, KamdorEndsWithinFiveSecondsAndAnotherProcessAttaches)
{
    for (const auto &[signal, rc] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        QProcess kamdor;
        startWindow(kamdor, "kamdor", workDir(), kStores);
        if (HasFatalFailure())
            return;

        const Ending e = signalAndWait(kamdor, signal, 5000);
        ASSERT_TRUE(e.ended) << "still running 5 s after the signal";
        EXPECT_TRUE(e.normalExit);
        EXPECT_EQ(e.rc, rc);
        EXPECT_EQ(secondProcessReads(workDir(), "SELECT COUNT(*) FROM RDB$DATABASE\n"), QStringLiteral("1\n--\n"));
    }
}

TEST_F(SignalledProcesses, VerdixEndsOnASignalAsKamdorDoes)
{
    QProcess verdix;
    startWindow(verdix, "verdix2010", workDir(), {QStringLiteral("SMETA.FDB")});
    if (HasFatalFailure())
        return;

    const Ending e = signalAndWait(verdix, SIGTERM, 5000);
    ASSERT_TRUE(e.ended) << "still running 5 s after the signal";
    EXPECT_TRUE(e.normalExit);
    EXPECT_EQ(e.rc, 143);
    EXPECT_EQ(secondProcessReads(workDir(), "SELECT COUNT(*) FROM RDB$DATABASE\n"), QStringLiteral("1\n--\n"));
}

// A folder without stores: the start-up shows its connection error in a modal
// message box, and the signal comes while it waits for "OK". The box is
// dismissed and the program ends at once, before its fallback deadline (3 s)
// would end it without the window.
TEST_F(SignalledProcesses, KamdorDismissesAnOpenMessageAndEnds)
{
    TempFolder empty;
    QProcess kamdor;
    startWindow(kamdor, "kamdor", empty.path(), {});
    if (HasFatalFailure())
        return;
    QThread::msleep(2000);

    const Ending e = signalAndWait(kamdor, SIGTERM, 5000);
    ASSERT_TRUE(e.ended) << "still running 5 s after the signal";
    EXPECT_TRUE(e.normalExit);
    EXPECT_EQ(e.rc, 143);
    EXPECT_LT(e.ms, 3000);
}

// The X server ends under a running window program: Qt ends the process with
// exit(1), and the attachments must still be closed before the client library's
// own shutdown runs.
TEST_F(SignalledProcesses, KamdorEndsWhenItsDisplayGoesAway)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)";
    int number = 100 + int(getpid() % 800);
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
        ++number;
    const QString display = QStringLiteral(":%1").arg(number);
    QProcess server;
    server.start(xvfb, {display, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(waitUntil(10000, [&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); }))
        << "Xvfb did not start";

    QProcess kamdor;
    startWindow(kamdor, "kamdor", workDir(), kStores, QStringLiteral("xcb"), display);
    if (HasFatalFailure())
        return;
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(5000));

    const Ending e = waitForEnd(kamdor, 5000);
    ASSERT_TRUE(e.ended) << "still running 5 s after the display went away";
    EXPECT_TRUE(e.normalExit);
    EXPECT_EQ(secondProcessReads(workDir(), "SELECT COUNT(*) FROM RDB$DATABASE\n"), QStringLiteral("1\n--\n"));
}
