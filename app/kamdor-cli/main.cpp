/*
 * Entry point of kamdor-cli: it takes the verb from the first argument, answers the --help forms
 * and runs the verb from the table filled by the registrations. Exit codes are 0 on success, 2 for
 * usage errors and 1 when a verb fails or throws.
 */
#include "common/IniFile.h"
#include "common/RegionalSettings.h"
#include "VerbTable.h"
#include "estimates/WorkingFolder.h"
#include "common/db/DbError.h"
#include "common/ErrorBoundary.h"
#include "common/db/FirebirdRoot.h"
#include "common/ProcessSignals.h"
#include "CliSignals.h"

#include <QCoreApplication>

QMap<QString, VerbEntry> &verbTable()
{
    // A function-local static, so it exists before any registration made during the static
    // initialisation of other files.
    static QMap<QString, VerbEntry> table;
    return table;
}

// The commands and their usage; asked for with --help, to standard output.
static void printUsage(QTextStream &stream)
{
    stream << "Использование: kamdor-cli КОМАНДА [параметры] [--workdir ПАПКА] [--help]\n";
    // QMap iterates in key order, so verbs are listed by name.
    for (auto it = verbTable().cbegin(); it != verbTable().cend(); ++it)
        stream << "  " << it.key() << ' ' << it->usage << '\n';
    stream.flush();
}

static int usage()
{
    // A usage mistake prints to standard error with exit code 2.
    printUsage(cliErr());
    return 2;
}

int main(int argc, char **argv)
{
    db::prepareFirebirdRoot();
    ProcessSignals::install(onCliSignal);
    QCoreApplication app(argc, argv);
    db::useUtf8FileNames();
    // Drops the program's own path.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args.takeFirst();
    if (verb == u"--help" || verb == u"-h") {
        printUsage(cliOut());
        return 0;
    }
    const auto it = verbTable().constFind(verb);
    if (it == verbTable().cend())
        return usage();
    // --help anywhere after the verb prints only that verb's usage, without running it.
    if (args.contains(QStringLiteral("--help"))) {
        cliOut() << "kamdor-cli " << verb << ' ' << it->usage << '\n';
        cliOut().flush();
        return 0;
    }
    // Whatever a verb fails with ends as its message and exit code 1, never as an abort.
    int rc = 1;
    try {
        // --yes is always a flag, so it never takes the following word as its value.
        const CliArgs verbArgs(args, it->flags + QStringList{QStringLiteral("--yes")});
        // Regional settings come from the working folder's ini before the verb runs, so verbs that
        // parse amounts see them.
        applyRegionalSettings(IniFile(WorkingFolder::iniPath(verbArgs.workDir())));
        rc = it->function(verbArgs);
    } catch (const std::exception &e) {
        // Flushed first so what the verb printed comes out before the error message.
        cliOut().flush();
        cliErr() << userMessage(e) << '\n';
    }
    cliOut().flush();
    cliErr().flush();
    return rc;
}
