#pragma once

#include <QHash>
#include <QStringList>
#include <QTextStream>

// The arguments of one verb: positional words, "--name value" options and "--flag" switches.
class CliArgs
{
public:
    CliArgs(const QStringList &args, const QStringList &flags);

    const QStringList &positional() const { return m_positional; }
    QString value(const QString &option) const { return m_values.value(option); }
    bool has(const QString &option) const { return m_values.contains(option); }
    // The folder the verb works in: --workdir or the current folder.
    QString workDir() const;

private:
    QStringList m_positional;
    QHash<QString, QString> m_values;
};

QTextStream &cliOut();
QTextStream &cliErr();

using VerbFunction = int (*)(const CliArgs &args);

// Registers a verb at start-up; each verb lives in a file of its own.
struct VerbRegistration
{
    // flags: the options of the verb that take no value ("--yes", "--demo").
    VerbRegistration(const char *name, const char *usage, QStringList flags, VerbFunction function);
};
