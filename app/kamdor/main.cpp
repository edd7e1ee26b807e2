/*
 * Starts the kamdor window. It answers --help and --version without a GUI, then prepares the
 * database layer, the Qt application and the Russian interface. Next it resolves the working
 * folder, makes it current and applies its regional settings. After logging in to the server for
 * the base folder's SMETA.FDB, it shows the main window until the event loop ends or a signal
 * arrives.
 */
#include "estimates/DM.h"
#include "estimates/WorkingFolder.h"
#include "common/IniFile.h"
#include "common/RegionalSettings.h"
#include "common/db/FirebirdRoot.h"
#include "kamdor/ui/About.h"
#include "kamdor/ui/Main.h"
#include "common/ui/SignalClosing.h"
#include "common/ui/RussianInterface.h"
#include "common/ui/ServerLogin.h"
#include "common/ui/WidgetInteraction.h"
#include "common/ui/WindowState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <string_view>

namespace {

// --help and --version are answered before any window exists, so also without a display.
bool answeredWithoutWindow(int argc, char **argv)
{
    // Scans every argument; the first help or version switch met decides what is printed, and main
    // then ends with 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "-?") {
            std::fputs("Использование: kamdor [--workdir ПАПКА]\n"
                       "Сметы и акты выполненных работ.\n\n"
                       "  --workdir ПАПКА  рабочая папка (по умолчанию текущая)\n"
                       "  -v, --version    версия программы\n"
                       "  -h, --help       эта справка\n",
                       stdout);
            return true;
        }
        if (arg == "--version" || arg == "-v") {
            std::printf("%s %s\n", kProgramName, kProgramVersion);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (answeredWithoutWindow(argc, argv))
        return 0;
    db::prepareFirebirdRoot();
    QApplication app(argc, argv);
    db::useUtf8FileNames();
    closeApplicationOnSignals();
    QApplication::setApplicationName(QLatin1String(kProgramName));
    QApplication::setApplicationVersion(QLatin1String(kProgramVersion));
    installRussianInterface();

    QCommandLineParser parser;
    const QCommandLineOption workDirOption(QStringLiteral("workdir"),
                                           QStringLiteral("Рабочая папка (по умолчанию текущая)."),
                                           QStringLiteral("ПАПКА"));
    parser.addOption(workDirOption);
    // process() ends the run with an error message on an unknown option or a --workdir without a
    // value.
    parser.process(app);

    // Everything is found relative to the working folder, as the current folder of the run.
    const QString workDir = QDir(parser.isSet(workDirOption) ? parser.value(workDirOption) : QDir::currentPath())
                                .absolutePath();
    QDir::setCurrent(workDir);
    applyRegionalSettings(IniFile(WorkingFolder::iniPath(workDir)));

    WidgetInteraction ui;
    ui.setInitialFolder(workDir);
    // The login uses the working folder's ini and its base folder's SMETA.FDB; when it returns
    // false the program ends with 1 before any window exists.
    if (!logInToServer(WorkingFolder::iniPath(workDir), WorkingFolder::baseDir(workDir) + QStringLiteral("/SMETA.FDB"),
                       ui))
        return 1;
    TfmDM dm(ui);
    TfmMain window(dm, ui, workDir);
    // Set once the window exists, so the interaction's later dialogs have it as parent.
    ui.setParentWidget(&window);
    // A saved geometry is restored and shown as saved; without one the window opens maximised.
    if (restoreWindowGeometry(&window))
        window.show();
    else
        window.showMaximized();
    const int rc = execUntilSignal();
    // After a signal the window is still open: it closes as "Выход" closes it.
    if (window.isVisible())
        window.close();
    return rc;
}
