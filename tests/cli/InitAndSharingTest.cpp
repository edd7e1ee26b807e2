#include "CliProcess.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "common/db/FirebirdRoot.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kCli = kamdorCliPath();

QString isql(const QString &database, const QByteArray &sql)
{
    return runProcess(QStringLiteral("isql-fb"), {QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), database},
               sql)
        .all();
}

} // namespace

TEST(Cli, InitMakesAFolderThatIsqlQueriesWhileAProgramHoldsItOpen)
{
    TempFolder dir;
    const QString work = dir.file("x");
    ASSERT_EQ(runCli({QStringLiteral("init"), work}).rc, 0);
    for (const char *sub : {"BASE/SMETA.FDB", "BASE/SPUSER.FDB", "BASE/SPRAV.FDB", "DATA", "RESULT", "SAVES", "EXCEL",
                            "INI", "kamdor.ini"})
        EXPECT_TRUE(QFileInfo::exists(work + "/" + sub)) << sub;

    // Refuses to overwrite the databases of an existing folder.
    const ProcessRun again = runCli({QStringLiteral("init"), work});
    EXPECT_NE(again.rc, 0);
    EXPECT_TRUE(again.err.contains("уже существует")) << again.all().toStdString();

    // A kamdor-cli process holds SPRAV.FDB open (it runs until its input ends) ...
    QProcess holder;
    holder.start(kCli, {QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("SPRAV"),
                        QStringLiteral("--workdir"), work});
    holder.write("SELECT COUNT(*) FROM SP_MONTH\n");
    QByteArray held;
    while (!held.contains("--") && holder.waitForReadyRead(30000))
        held += holder.readAllStandardOutput();
    EXPECT_TRUE(held.startsWith("12\n")) << held.toStdString();

    // ... while isql-fb (given the programs' Firebird root) and a second copy use the same file.
    const QString counted = isql(work + "/BASE/SPRAV.FDB", "SELECT COUNT(*) FROM SP_MONTH;\n");
    EXPECT_TRUE(counted.contains("12")) << counted.toStdString();
    const ProcessRun second = runCliIn(work, {QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("SPRAV")},
                                       "UPDATE SP_MONTH SET NAME = 'Январь' WHERE KOD = 1\n"
                                       "SELECT NAME FROM SP_MONTH WHERE KOD = 1\n");
    EXPECT_EQ(second.rc, 0) << second.all().toStdString();
    EXPECT_TRUE(second.out.contains("Январь")) << second.all().toStdString();

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0);
}

// A locale the machine lacks, or none, leaves the C library on ASCII; the files of a
// folder with a Cyrillic name must still open.
TEST(Cli, AFolderWithACyrillicNameOpensWithoutAUtf8Locale)
{
    TempFolder dir;
    const QString work = dir.file(QStringLiteral("Рабочая папка"));
    for (const QByteArray &lang : {QByteArray("xx_XX.UTF-8"), QByteArray()}) {
        SCOPED_TRACE(lang.toStdString());
        const ScopedEnvironment env{{"LANG", lang}, {"LC_ALL", {}}, {"LC_CTYPE", {}}};
        if (!QFileInfo::exists(work)) {
            ASSERT_EQ(runCli({QStringLiteral("init"), QStringLiteral("--demo"), work}).rc, 0);
        }
        const ProcessRun shown =
            runCliIn(work, {QStringLiteral("acts-view"), QStringLiteral("--akt-stroyka"), QStringLiteral("1")});
        EXPECT_EQ(shown.rc, 0) << shown.all().toStdString();
    }
}
