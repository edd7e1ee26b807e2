/*
 * Parses a verb's arguments, provides the shared output streams and records each verb in the table
 * at start-up.
 */
#include "Verb.h"

#include "VerbTable.h"

#include <QDir>

CliArgs::CliArgs(const QStringList &args, const QStringList &flags)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a.startsWith(QStringLiteral("--"))) {
            // An option takes the next word as its value unless it is a declared flag or the last
            // word. For example, with flags {--yes}, "--workdir /tmp a --yes" gives workdir=/tmp,
            // an empty yes and the positional word a. The next word is taken even if it begins
            // with --.
            if (flags.contains(a) || i + 1 >= args.size())
                m_values.insert(a, QString());
            else
                m_values.insert(a, args[++i]);
        } else {
            m_positional << a;
        }
    }
}

QString CliArgs::workDir() const
{
    const QString dir = value(QStringLiteral("--workdir"));
    // A missing or empty --workdir falls back to the current folder; a relative path is made
    // absolute against it.
    return QDir(dir.isEmpty() ? QDir::currentPath() : dir).absolutePath();
}

QTextStream &cliOut()
{
    // One buffered stream for the whole run; output may stay unwritten until flushed, as main does
    // before returning.
    static QTextStream s(stdout);
    return s;
}

QTextStream &cliErr()
{
    static QTextStream s(stderr);
    return s;
}

VerbRegistration::VerbRegistration(const char *name, const char *usage, QStringList flags, VerbFunction function)
{
    // Runs during static initialisation; a second registration under the same name replaces the
    // first.
    verbTable().insert(QString::fromUtf8(name), {QString::fromUtf8(usage), std::move(flags), function});
}
