#include "TempFolder.h"
#include "db/FirebirdRoot.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kCli = QStringLiteral(KAMDOR_BINARY_DIR "/app/kamdor-cli");

QString run(const QString &program, const QStringList &args, const QByteArray &input = {}, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

QString isql(const QString &database, const QByteArray &sql)
{
    return run(QStringLiteral("isql-fb"), {QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), database},
               sql);
}

} // namespace

TEST(Cli, InitMakesAFolderThatIsqlQueriesWhileAProgramHoldsItOpen)
{
    TempFolder dir;
    const QString work = dir.file("x");
    int rc = -1;
    run(kCli, {QStringLiteral("init"), work}, {}, &rc);
    ASSERT_EQ(rc, 0);
    for (const char *sub : {"BASE/SMETA.FDB", "BASE/SPUSER.FDB", "BASE/SPRAV.FDB", "DATA", "RESULT", "SAVES", "EXCEL",
                            "INI", "kamdor.ini"})
        EXPECT_TRUE(QFileInfo::exists(work + "/" + sub)) << sub;

    // Refuses to overwrite the databases of an existing folder.
    const QString again = run(kCli, {QStringLiteral("init"), work}, {}, &rc);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(again.contains("уже существует")) << again.toStdString();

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
    const QString second = run(kCli, {QStringLiteral("sql"), QStringLiteral("--db"), QStringLiteral("SPRAV"),
                                      QStringLiteral("--workdir"), work},
                               "UPDATE SP_MONTH SET NAME = 'Январь' WHERE KOD = 1\nSELECT NAME FROM SP_MONTH WHERE KOD = 1\n",
                               &rc);
    EXPECT_EQ(rc, 0) << second.toStdString();
    EXPECT_TRUE(second.contains("Январь")) << second.toStdString();

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0);
}
