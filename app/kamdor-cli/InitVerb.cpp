#include "Verb.h"

#include "DemoFolder.h"
#include "WorkingFolder.h"

#include <QDir>

namespace {

int init(const CliArgs &args)
{
    if (args.positional().size() != 1) {
        cliErr() << "Укажите папку: kamdor-cli init ПАПКА [--demo]\n";
        return 2;
    }
    const QString dir = QDir(args.positional().front()).absolutePath();
    WorkingFolder::create(dir);
    if (args.has(QStringLiteral("--demo")))
        DemoFolder::addDemoTree(dir);
    cliOut() << "Создана рабочая папка " << dir << '\n';
    return 0;
}

const VerbRegistration registration("init", "ПАПКА [--demo]   создать рабочую папку", {QStringLiteral("--demo")},
                                    init);

} // namespace
