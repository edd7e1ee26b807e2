/*
 * Schema upgrades that add register columns missing from older stores. Each upgrade is a pair: a
 * check for whether it is needed, and an action that checks again and then alters the table.
 * Running the action on a store that is already up to date changes nothing and returns false.
 * registerUpgrades ties each pair to its store file.
 */
#include "acts/registers/RegisterUpgrades.h"

namespace {

bool needsAktStroykaUpgrade(db::Connection &smeta)
{
    return !smeta.hasColumn(QStringLiteral("AKT_STROYKA"), QStringLiteral("KOOF"));
}

bool needsOrganUpgrade(db::Connection &spuser)
{
    // If either column is missing, the upgrade is needed.
    return !spuser.hasColumn(QStringLiteral("ORGAN"), QStringLiteral("BUHGALTER")) ||
           !spuser.hasColumn(QStringLiteral("ORGAN"), QStringLiteral("NDS_INN"));
}

} // namespace

bool UpgradeAktStroyka(db::Connection &smeta)
{
    if (!needsAktStroykaUpgrade(smeta))
        return false;
    // The ALTER is committed at once, so the new column is in place before anything uses it.
    smeta.execute(QStringLiteral("ALTER TABLE AKT_STROYKA ADD KOOF BLOB SUB_TYPE 1 SEGMENT SIZE 250"));
    smeta.commit();
    return true;
}

bool UpgradeOrgan(db::Connection &spuser)
{
    bool changed = false;
    const std::pair<const char *, const char *> columns[] = {{"BUHGALTER", "VARCHAR(30)"}, {"NDS_INN", "VARCHAR(12)"}};
    // Each column is added and committed on its own. If the second ALTER fails, the first column
    // stays added.
    for (const auto &[column, type] : columns) {
        if (spuser.hasColumn(QStringLiteral("ORGAN"), QLatin1String(column)))
            continue;
        // The column names and types come from the constant table above.
        spuser.execute(QStringLiteral("ALTER TABLE ORGAN ADD %1 %2").arg(QLatin1String(column), QLatin1String(type)));
        spuser.commit();
        changed = true;
    }
    return changed;
}

std::vector<StoreUpgrade> registerUpgrades()
{
    return {{StoreFile::Smeta, needsAktStroykaUpgrade, UpgradeAktStroyka},
            {StoreFile::Spuser, needsOrganUpgrade, UpgradeOrgan}};
}
