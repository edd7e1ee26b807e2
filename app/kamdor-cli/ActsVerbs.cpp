/*
 * Registers two command-line verbs over the acts register of the working folder: send-to-acts
 * sends the --stroyka code into Acts, and acts-list prints the register rows already sent. Both
 * open the estimate store through openStore, which connects and then upgrades the stores before
 * anything is read. send-to-acts checks its options with keyOption first, so bad input exits 2
 * before any store is opened, while a store or send failure exits 1. Results go to cliOut and
 * messages to cliErr.
 */
#include "CliInteraction.h"
#include "Verb.h"
#include "acts/SendToAkts.h"
#include "acts/StoreUpgrades.h"
#include "store/DM.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The estimate store of the working folder, upgraded as at the program's start.
bool openStore(TfmDM &dm, const QString &workDir)
{
    // When the connection fails, upgradeStores is skipped and the caller exits 1.
    if (!dm.ConnectIB(workDir))
        return false;
    upgradeStores(dm);
    return true;
}

// The whole number of an option; 0 when it is missing, -1 when it is no number.
int keyOption(const CliArgs &args, const QString &option)
{
    if (!args.has(option))
        return 0;
    bool ok = false;
    const int kod = args.value(option).toInt(&ok);
    // Zero and negative numbers also give -1, so "--dogovor 0" is an error rather than "no
    // contract": missing gives 0, "--dogovor abc" gives -1, "--dogovor 7" gives 7.
    return ok && kod > 0 ? kod : -1;
}

int sendToActs(const CliArgs &args)
{
    const int stroyka = keyOption(args, QStringLiteral("--stroyka"));
    const int dogovor = keyOption(args, QStringLiteral("--dogovor"));
    // --stroyka must be a positive number, while --dogovor may be left out (0) but may not be bad
    // (-1).
    if (stroyka <= 0 || dogovor < 0) {
        cliErr() << "Укажите стройку: kamdor-cli send-to-acts --stroyka КОД [--dogovor КОД] [--yes]\n";
        return 2;
    }
    // With --yes every question of the core is answered yes, which is what lets an already sent
    // stroyka be sent again.
    CliInteraction ui(args.has(QStringLiteral("--yes")));
    TfmDM dm(ui);
    if (!openStore(dm, args.workDir()))
        return 1;
    FixedAktStroyka contract(dogovor);
    const SendToAktsOutcome out =
        SendStroykaToAktCommand({args.workDir(), *dm.ibdbSmeta(), *dm.ibdbSpuser(), ui, contract, true}, stroyka);
    // Any outcome other than Sent exits 1 and writes nothing to standard output.
    if (out.result != SendToAktsOutcome::Result::Sent)
        return 1;
    // Standard output gets the new register key and its base file, tab-separated.
    cliOut() << out.row.KOD << '\t' << out.row.BASE_FILE << '\n';
    // The backup path is non-empty only when an earlier acts file was kept aside.
    if (!out.backup.isEmpty())
        cliErr() << "Прежний файл Актов сохранён: " << out.backup << '\n';
    return 0;
}

int actsList(const CliArgs &args)
{
    CliInteraction ui(false);
    TfmDM dm(ui);
    if (!openStore(dm, args.workDir()))
        return 1;
    const bool json = args.has(QStringLiteral("--json"));
    // The header line is written only in text mode; with --json each row is one compact JSON
    // object per line, keyed by the same column names.
    if (!json)
        cliOut() << "KOD\tKOD_STROYKA\tNUM\tNAME\tKOD_DOGOVOR\tKOD_ORGAN_ZAK\tKOD_ORGAN_GEN\tBASE_FILE\n";
    for (const AktStroykaRow &r : AktRegister::list(*dm.ibdbSmeta())) {
        if (json) {
            const QJsonObject row{{"KOD", r.KOD},
                                  {"KOD_STROYKA", r.KOD_STROYKA},
                                  {"NUM", r.NUM},
                                  {"NAME", r.NAME},
                                  {"KOD_DOGOVOR", r.KOD_DOGOVOR},
                                  {"KOD_ORGAN_ZAK", r.KOD_ORGAN_ZAK},
                                  {"KOD_ORGAN_GEN", r.KOD_ORGAN_GEN},
                                  {"BASE_FILE", r.BASE_FILE}};
            cliOut() << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        } else {
            cliOut() << r.KOD << '\t' << r.KOD_STROYKA << '\t' << r.NUM << '\t' << r.NAME << '\t' << r.KOD_DOGOVOR
                     << '\t' << r.KOD_ORGAN_ZAK << '\t' << r.KOD_ORGAN_GEN << '\t' << r.BASE_FILE << '\n';
        }
    }
    return 0;
}

const VerbRegistration sendRegistration(
    "send-to-acts",
    "--stroyka КОД [--dogovor КОД] [--yes]   отправить стройку в Акты (--yes: отправить заново, сохранив прежний файл)",
    {}, sendToActs);
const VerbRegistration listRegistration("acts-list", "[--json]   стройки, отправленные в Акты", {QStringLiteral("--json")},
                                        actsList);

} // namespace
