#include "BatchMain.h"
#include "checker/ui/VerdixStart.h"
#include "common/ProcessSignals.h"
#include "common/db/AttachmentRegistry.h"
#include "common/db/FirebirdRoot.h"
#include "common/ui/SignalClosing.h"
#include "common/ui/RussianInterface.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace {

// --workdir DIR, taken out of the arguments: the folder the run works in.
QString takeWorkDir(QStringList &args)
{
    const qsizetype i = args.indexOf(QStringLiteral("--workdir"));
    if (i < 0 || i + 1 >= args.size())
        return QDir::currentPath();
    const QString dir = args[i + 1];
    args.remove(i, 2);
    return QDir(dir).absolutePath();
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << BatchOptions::help();
        return 0;
    }
    const QString workDir = takeWorkDir(args);

    // The batch form needs no display: it is told apart before any window exists.
    QString error;
    if (auto batch = BatchOptions::parse(args, error)) {
        QCoreApplication app(argc, argv);
        db::useUtf8FileNames();
        ProcessSignals::install(db::AttachmentRegistry::endOnSignal);
        if (!error.isEmpty()) {
            QTextStream(stderr) << error << '\n' << BatchOptions::usage();
            return BatchNotChecked;
        }
        // Paths on the command line are taken from the folder the command was given in.
        for (QString &file : batch->files)
            file = QDir::current().absoluteFilePath(file);
        if (!batch->exportDir.isEmpty())
            batch->exportDir = QDir::current().absoluteFilePath(batch->exportDir);
        QDir::setCurrent(workDir);
        return runBatch(*batch, workDir);
    }

    QApplication app(argc, argv);
    db::useUtf8FileNames();
    closeApplicationOnSignals();
    QApplication::setApplicationName(QStringLiteral("Verdix2010"));
    installRussianInterface();
    QDir::setCurrent(workDir);
    return verdix::runVerdixWindow(workDir);
}
