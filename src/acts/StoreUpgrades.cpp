/*
 * Runs the register upgrades first, then the estimate store's, as one list.
 */
#include "acts/StoreUpgrades.h"

#include "acts/registers/RegisterUpgrades.h"
#include "estimates/SmetaStoreUpgrades.h"

void upgradeStores(TfmDM &dm)
{
    std::vector<StoreUpgrade> upgrades = registerUpgrades();
    for (StoreUpgrade &u : smetaStoreUpgrades())
        upgrades.push_back(std::move(u));
    runStoreUpgrades(dm, upgrades);
}
