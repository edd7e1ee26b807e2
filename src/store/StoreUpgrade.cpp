/*
 * Runs the schema upgrades of the stores after one backup of every store that any upgrade needs.
 */
#include "store/StoreUpgrade.h"

#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "store/BackupSet.h"
#include "store/WorkingFolder.h"

#include <set>

namespace {

void copyBeforeUpgrade(TfmDM &dm, const std::vector<StoreUpgrade> &upgrades)
{
    std::set<StoreFile> stores;
    // A store already chosen is not asked again, so needed() runs per store only until its first
    // yes; std::set keeps each store once, in enum order.
    for (const StoreUpgrade &u : upgrades)
        if (!stores.count(u.store) && u.needed(*dm.connection(u.store)))
            stores.insert(u.store);
    if (stores.empty())
        return;
    const IniFile ini(WorkingFolder::iniPath(dm.workDir()));
    std::vector<BackupItem> items;
    for (StoreFile store : stores) {
        const QString path = WorkingFolder::baseDir(dm.workDir()) + u'/' + storeFileName(store);
        items.push_back({databaseParams(ini, path), QStringLiteral("BASE/") + storeFileName(store), path});
    }
    BackupSet::copyBeforeUpgrade(dm.workDir(), items);
}

} // namespace

void runStoreUpgrades(TfmDM &dm, const std::vector<StoreUpgrade> &upgrades)
{
    // The copy comes first and throws when it fails, so no run() starts without it.
    copyBeforeUpgrade(dm, upgrades);
    for (const StoreUpgrade &u : upgrades)
        u.run(*dm.connection(u.store));
}
