/*
 * Starts each program with a help flag in an environment stripped of all display variables, and
 * checks that it ends normally with code 0. Standard output must begin with the Russian usage line
 * naming the program and must mention one expected option, while standard error stays empty.
 */
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct HelpCase
{
    const char *program;
    const char *flag;
    const char *mentions; // something its usage must name
};

} // namespace

// --help is answered without a display and without a working folder: usage on
// standard output, exit 0, no window.
TEST(Help, EveryProgramPrintsItsUsageAndEnds)
{
    // kamdor and verdix2010 are checked with both the long and the short flag; verdix2010 must
    // name a different option for each.
    const HelpCase cases[] = {
        {"kamdor", "--help", "--workdir"},
        {"kamdor", "-h", "--workdir"},
        {"kamdor-cli", "--help", "report"},
        {"verdix2010", "--help", "--check"},
        {"verdix2010", "-h", "--export"},
    };
    // The child inherits everything except these three variables, so no display or platform plugin
    // is preset for it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const HelpCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.program << ' ' << c.flag);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KAMDOR_BINARY_DIR "/app/") + QLatin1String(c.program), {QLatin1String(c.flag)});
        // An assertion here ends the whole test, so the cases after a program that does not finish
        // within 30 s are not run.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(out.startsWith(QStringLiteral("Использование: ") + QLatin1String(c.program))) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String(c.mentions))) << out.toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty());
    }
}
