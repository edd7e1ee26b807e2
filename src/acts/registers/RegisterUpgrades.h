#pragma once

#include "store/StoreUpgrade.h"

// Adds AKT_STROYKA.KOOF (SMETA.FDB) when missing; true when it was added.
bool UpgradeAktStroyka(db::Connection &smeta);
// Adds ORGAN.BUHGALTER and ORGAN.NDS_INN (SPUSER.FDB) when missing; true when anything was added.
bool UpgradeOrgan(db::Connection &spuser);

// The upgrades of the registers, in their order.
std::vector<StoreUpgrade> registerUpgrades();
