#pragma once

#include "store/StoreUpgrade.h"

// Widens LOAD_RES.KODR and SM_RES.KODR of an older store to six characters and pads
// the digit-only codes stored there with zeros; true when anything was changed.
bool UpgradeKodr(db::Connection &smeta);

// The upgrades of the estimate tables of SMETA.FDB.
std::vector<StoreUpgrade> smetaStoreUpgrades();
