#include "CliProcess.h"

#include <QProcess>
#include <gtest/gtest.h>

ProcessRun runProcess(const QString &program, const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString() << ' ' << args.join(u' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString kamdorCliPath()
{
    return QStringLiteral(KAMDOR_BINARY_DIR "/app/kamdor-cli");
}

ProcessRun runCli(const QStringList &args, const QByteArray &input)
{
    return runProcess(kamdorCliPath(), args, input);
}

ProcessRun runCliIn(const QString &dir, QStringList args, const QByteArray &input)
{
    return runCli(args << QStringLiteral("--workdir") << dir, input);
}
