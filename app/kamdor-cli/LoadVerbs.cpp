/*
 * The load and process verbs for estimates. load reads a workbook into estimate --smeta, as a
 * plain Excel import or, with --prepared, as a prepared book that needs the normative base;
 * process runs the processing of a loaded estimate and always needs the normative base. Both pass
 * an AcceptingPreview, and the command-line ui returns the --file path whenever the core asks for
 * a file to open.
 */
#include "Verb.h"
#include "acts/StoreUpgrades.h"
#include "store/KamdorNormBase.h"

#include "CliInteraction.h"
#include "store/DM.h"
#include "common/IniFile.h"
#include "estimates/SheetPreview.h"
#include "estimates/SmetaCommands.h"
#include "estimates/SmetaRows.h"
#include "store/WorkingFolder.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QFileInfo>

namespace {

// The estimate key of --smeta; 0 when it is missing or no number.
int smetaKey(const CliArgs &args)
{
    bool ok = false;
    const int kod = args.value(QStringLiteral("--smeta")).toInt(&ok);
    // Negative numbers pass through; 0 stands for both a missing option and a bad one.
    return ok ? kod : 0;
}

// The estimate store of the working folder, upgraded as at the program's start.
bool openStore(TfmDM &dm, const QString &workDir)
{
    if (!dm.ConnectIB(workDir))
        return false;
    upgradeStores(dm);
    return true;
}

bool connectNormBase(TfmDMBaseNorm &norm, const QString &workDir)
{
    const QString failure = connectKamdorNormBase(norm, workDir);
    // The failure text is printed; an empty text means the base connected.
    if (!failure.isEmpty())
        cliErr() << failure << '\n';
    return failure.isEmpty();
}

int load(const CliArgs &args)
{
    const int kod = smetaKey(args);
    const QString file = args.value(QStringLiteral("--file"));
    if (kod == 0 || file.isEmpty()) {
        cliErr() << "Укажите смету и файл: kamdor-cli load --smeta КОД --file КНИГА [--prepared] [--yes]\n";
        return 2;
    }
    const bool prepared = args.has(QStringLiteral("--prepared"));
    const QString workDir = args.workDir();
    // The absolute path is handed to ui, since chooseOpenFile returns it to the core.
    CliInteraction ui(args.has(QStringLiteral("--yes")), QFileInfo(file).absoluteFilePath());
    TfmDM dm(ui);
    TfmDMBaseNorm norm;
    // The normative base is connected only for --prepared; a plain import gets an unconnected
    // base.
    if (!openStore(dm, workDir) || (prepared && !connectNormBase(norm, workDir)))
        return 1;
    AcceptingPreview preview;
    const SmetaImportContext context{*dm.ibdbSmeta(), norm, ui, preview};
    const std::optional<int> status = prepared ? LoadSmetaKamdorCommand(context, kod) : LoadSmetaExcelCommand(context, kod);
    // Success means a different status per mode: Processed for a prepared book, Loaded for a plain
    // import; any other status or none exits 1.
    return status == (prepared ? SmetaStatus::Processed : SmetaStatus::Loaded) ? 0 : 1;
}

int process(const CliArgs &args)
{
    const int kod = smetaKey(args);
    if (kod == 0) {
        cliErr() << "Укажите смету: kamdor-cli process --smeta КОД\n";
        return 2;
    }
    const QString workDir = args.workDir();
    CliInteraction ui(args.has(QStringLiteral("--yes")));
    TfmDM dm(ui);
    TfmDMBaseNorm norm;
    if (!openStore(dm, workDir) || !connectNormBase(norm, workDir))
        return 1;
    AcceptingPreview preview;
    // A false result of the processing exits 1.
    return SmetaProcessingCommand({*dm.ibdbSmeta(), norm, ui, preview}, kod) ? 0 : 1;
}

const VerbRegistration loadRegistration(
    "load", "--smeta КОД --file КНИГА [--prepared] [--yes]   загрузить смету из книги (--yes: перезаписать)",
    {QStringLiteral("--prepared")}, load);
const VerbRegistration processRegistration("process", "--smeta КОД   обработать загруженную смету", {}, process);

} // namespace
