/*
 * The init verb creates a working folder: its layout, the work template in its base folder and the
 * report templates, and with --demo also a demo normative base, a demo estimate tree with
 * estimates and a demo acts project. The folder must exist before its ini file is read for the
 * template's database settings, and the stores are upgraded before demo data is written.
 */
#include "Verb.h"

#include "CliInteraction.h"
#include "acts/DemoAkts.h"
#include "acts/StoreUpgrades.h"
#include "acts/WorkTemplate.h"
#include "checker/GlobalRec.h"
#include "common/db/DatabaseSettings.h"
#include "store/DM.h"
#include "estimates/DemoFolder.h"
#include "estimates/DemoSmeta.h"
#include "common/AppError.h"
#include "common/IniFile.h"
#include "store/WorkingFolder.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/NormBaseSettings.h"
#include "reports/ReportTemplates.h"

#include <QDir>

namespace {

// The demo's normative base, in BaseNorm of the working folder, named in its kamdor.ini
// and verdix.ini, so both programs check against it.
void addDemoNormBase(const QString &workDir)
{
    DemoNormBase::write(workDir + QStringLiteral("/BaseNorm"));
    // Both ini files get the same CONFIG entry naming the folder BaseNorm relative to the working
    // folder.
    for (const QString &path : {WorkingFolder::iniPath(workDir), verdix::GlobalRec::iniPath(workDir)}) {
        IniFile ini(path);
        ini.writeString(QStringLiteral("CONFIG"), NormBaseSettings::DirKey, QStringLiteral("BaseNorm"));
        // sync writes the entry out so the later readers of the ini see it.
        ini.sync();
    }
}

int init(const CliArgs &args)
{
    // Exactly one folder is required; none or more than one exits 2.
    if (args.positional().size() != 1) {
        cliErr() << "Укажите папку: kamdor-cli init ПАПКА [--demo]\n";
        return 2;
    }
    // A relative folder is resolved against the current directory, so the printed path is
    // absolute.
    const QString dir = QDir(args.positional().front()).absolutePath();
    WorkingFolder::create(dir);
    WorkTemplate::create(WorkingFolder::baseDir(dir),
                         databaseParams(IniFile(WorkingFolder::iniPath(dir)), QString()));
    try {
        ReportTemplates::install(WorkingFolder::excelDir(dir));
    } catch (const AppError &e) {
        cliErr() << e.message() << '\n';
        return 1;
    }
    if (args.has(QStringLiteral("--demo"))) {
        addDemoNormBase(dir);
        // Every question raised while building the demo is answered yes.
        CliInteraction ui(true);
        TfmDM dm(ui);
        // If the store does not connect, the verb exits 1 with the folder made but no demo data.
        if (!dm.ConnectIB(dir))
            return 1;
        upgradeStores(dm);
        DemoFolder::addDemoTree(*dm.ibdbSmeta());
        DemoSmeta::addDemoSmetas(dir, *dm.ibdbSmeta(), ui);
        DemoAkts::sendDemoProject(dir, ui);
    }
    cliOut() << "Создана рабочая папка " << dir << '\n';
    return 0;
}

const VerbRegistration registration("init", "ПАПКА [--demo]   создать рабочую папку", {QStringLiteral("--demo")},
                                    init);

} // namespace
