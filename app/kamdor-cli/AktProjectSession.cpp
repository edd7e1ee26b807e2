/*
 * Opens the acts project named by --akt-stroyka for the command-line verbs and holds the helpers
 * they share: keyOf reads numeric keys, usageIfMissing checks required options, and printRow
 * writes a row as tab-separated text or compact JSON. open must return true before work, calendar
 * or context() are used.
 */
#include "AktProjectSession.h"

#include "acts/DMWork.h"
#include "acts/StoreUpgrades.h"
#include "common/ErrorBoundary.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "store/WorkingFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

bool AktProjectSession::open(const CliArgs &args)
{
    // The order matters: store connection first, then store upgrades and the register lookup
    // inside guarded, so a thrown error is told through ui and becomes false instead of escaping.
    if (!dm.ConnectIB(args.workDir()) || !guarded(ui, [&] {
            upgradeStores(dm);
            stroyka = AktRegister::find(*dm.ibdbSmeta(), args.value(QStringLiteral("--akt-stroyka")));
        }))
        return false;
    const IniFile ini(WorkingFolder::iniPath(args.workDir()));
    // The project database is the register row's BASE_FILE, opened with the connection settings of
    // the folder's ini file.
    work = ConnectAktWork(databaseParams(ini, stroyka.BASE_FILE), ui, args.workDir());
    if (!work)
        return false;
    // The calendar comes from the reference store and is read only once the project has connected.
    return guarded(ui, [&] { calendar = AktCalendar::read(*dm.ibdbSprav()); });
}

// The whole number of an option, or 0.
int keyOf(const CliArgs &args, const QString &option)
{
    bool ok = false;
    const int kod = args.value(option).toInt(&ok);
    // Bad, missing, zero or negative text all give 0, for example "-3" gives 0 and "12" gives 12.
    return ok && kod > 0 ? kod : 0;
}

bool usageIfMissing(const CliArgs &args, const QStringList &options, const char *usage)
{
    for (const QString &option : options) {
        // An option given without a value counts as missing.
        if (!args.has(option) || args.value(option).isEmpty()) {
            cliErr() << "Использование: kamdor-cli " << usage << '\n';
            return true;
        }
    }
    return false;
}

void printRow(bool json, const QStringList &names, const QVariantList &values)
{
    if (json) {
        QJsonObject row;
        // values must hold at least as many entries as names; the text form prints every value,
        // the JSON form pairs them by position.
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names[i], QJsonValue::fromVariant(values[i]));
        cliOut() << QJsonDocument(row).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    QStringList fields;
    for (const QVariant &value : values)
        fields << value.toString();
    cliOut() << fields.join(u'\t') << '\n';
}
