#pragma once

#include <QByteArray>
#include <QStringList>

// A finished run of a program: its exit code and what it wrote.
struct ProcessRun
{
    int rc = -1;
    QString out;
    QString err;
    QString all() const { return out + err; }
};

// Runs a program to its end, feeding it the input.
ProcessRun runProcess(const QString &program, const QStringList &args, const QByteArray &input = {});

QString kamdorCliPath();
ProcessRun runCli(const QStringList &args, const QByteArray &input = {});
// The same with "--workdir dir" added.
ProcessRun runCliIn(const QString &dir, QStringList args, const QByteArray &input = {});
