#pragma once

class TfmDM;

// The schema upgrades of the three stores of the working folder, of every subsystem,
// in their order: whatever opens the stores (the window, every kamdor-cli verb, the
// demo) runs them right after connecting. A store that needs one is first copied into
// SAVES (BackupSet::copyBeforeUpgrade).
void upgradeStores(TfmDM &dm);
