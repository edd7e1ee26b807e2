#pragma once

#include "store/DM.h"

#include <functional>
#include <vector>

// One schema upgrade of a store of the working folder, as the subsystem owning the
// table gives it.
struct StoreUpgrade
{
    StoreFile store;
    // Whether the store still lacks it.
    std::function<bool(db::Connection &)> needed;
    // Upgrades the store when it is needed; true when anything was changed.
    std::function<bool(db::Connection &)> run;
};

// Runs the upgrades over the connected stores, in their order. Every store that needs
// any of them is first copied once into SAVES (BackupSet::copyBeforeUpgrade); when the
// copy cannot be made, nothing is upgraded and the error goes on.
void runStoreUpgrades(TfmDM &dm, const std::vector<StoreUpgrade> &upgrades);
