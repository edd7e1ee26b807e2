/*
 * Upgrades the KODR column of LOAD_RES and SM_RES in older estimate stores, widening it to six
 * characters and padding digit-only codes with leading zeros. The same width check decides whether
 * the upgrade is needed and which tables it changes.
 */
#include "estimates/SmetaStoreUpgrades.h"

#include "common/db/Statement.h"

namespace {

const char *const kResTables[] = {"LOAD_RES", "SM_RES"};

bool needsKodrUpgrade(db::Connection &smeta, const QString &table)
{
    db::Cursor width = smeta.query(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                  "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = 'KODR'"),
                                   {table});
    // Reads the declared width from the system tables; a missing table or column gives false.
    return width.next() && width.toInt(0) < 6;
}

} // namespace

bool UpgradeKodr(db::Connection &smeta)
{
    bool changed = false;
    for (const char *table : kResTables) {
        if (!needsKodrUpgrade(smeta, QString::fromLatin1(table)))
            continue;
        smeta.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN KODR TYPE VARCHAR(6)").arg(table));
        // The type change is committed before the update, so the padded six-character values fit
        // the widened column.
        smeta.commit();
        // Example: '123' becomes '000123'. Codes containing anything other than digits are left
        // unchanged.
        smeta.execute(QStringLiteral("UPDATE %1 SET KODR = LPAD(KODR, 6, '0') "
                                     "WHERE KODR SIMILAR TO '[0-9]+' AND CHAR_LENGTH(KODR) < 6")
                          .arg(table));
        smeta.commit();
        changed = true;
    }
    return changed;
}

std::vector<StoreUpgrade> smetaStoreUpgrades()
{
    const auto needed = [](db::Connection &smeta) {
        for (const char *table : kResTables)
            if (needsKodrUpgrade(smeta, QString::fromLatin1(table)))
                return true;
        return false;
    };
    return {{StoreFile::Smeta, needed, UpgradeKodr}};
}
