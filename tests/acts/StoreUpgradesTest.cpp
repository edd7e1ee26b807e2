/*
 * Tests upgrading older stores at program start. OlderStores builds a test working folder and runs
 * a named script against a chosen store file to make it older. It then connects the data module
 * and runs upgradeStores. The tests check that missing columns are added and that, once the stores
 * are current, each individual upgrade function reports false. They also check that every changed
 * store is first saved into a single backup set under SAVES, whose files restore to the schema
 * before the upgrade.
 */
#include "acts/StoreUpgrades.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "acts/registers/RegisterUpgrades.h"
#include "common/db/Script.h"
#include "common/db/ServiceManager.h"
#include "common/db/Statement.h"
#include "estimates/SmetaStoreUpgrades.h"
#include "store/BackupSet.h"
#include "store/DM.h"
#include "store/StoreSchema.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A working folder whose stores a test makes older before the program opens them.
struct OlderStores
{
    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm{ui};

    OlderStores() { createTestWorkingFolder(dir.path()); }
    QString store(const char *file) const { return WorkingFolder::baseDir(dir.path()) + u'/' + QLatin1String(file); }
    void downgrade(const char *file, const char *script) const
    {
        // Opens a connection of its own to the store file before the data module connects, and
        // runs the named script from StoreSchema on it.
        db::runScript(*db::Connection::open({store(file)}), StoreSchema::script(script));
    }
    void start()
    {
        ASSERT_TRUE(dm.ConnectIB(dir.path()));
        upgradeStores(dm);
    }
    QStringList copies() const
    {
        // Each backup set is a subfolder of SAVES, so the folder names stand for the sets made so
        // far.
        return QDir(WorkingFolder::savesDir(dir.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST(StoreUpgrades, MissingColumnsAreAddedOnceEvenOnEmptyTables)
{
    OlderStores s;
    s.downgrade("SMETA.FDB", "older/akt_stroyka-without-koof.sql");
    s.downgrade("SPUSER.FDB", "older/organ-without-buhgalter.sql");
    ASSERT_TRUE(s.dm.ConnectIB(s.dir.path()));
    // The downgrade also left ORGAN without NDS_INN, so two columns are missing before the
    // upgrade.
    EXPECT_FALSE(s.dm.ibdbSpuser()->hasColumn("ORGAN", "NDS_INN"));
    upgradeStores(s.dm);
    for (const char *column : {"BUHGALTER", "NDS_INN"})
        EXPECT_TRUE(s.dm.ibdbSpuser()->hasColumn("ORGAN", column)) << column;
    EXPECT_TRUE(s.dm.ibdbSmeta()->hasColumn("AKT_STROYKA", "KOOF"));

    // The next start issues no ALTER at all.
    ASSERT_TRUE(s.dm.ConnectIB(s.dir.path()));
    EXPECT_FALSE(UpgradeAktStroyka(*s.dm.ibdbSmeta()));
    EXPECT_FALSE(UpgradeOrgan(*s.dm.ibdbSpuser()));
    EXPECT_FALSE(UpgradeKodr(*s.dm.ibdbSmeta()));
}

// Every store an upgrade changes is copied into SAVES first, as it was, in one copy; an
// up-to-date store is not copied again.
TEST(StoreUpgrades, OlderStoresAreBackedUpIntoSavesBeforeTheirUpgrades)
{
    OlderStores s;
    s.downgrade("SPUSER.FDB", "older/organ-without-buhgalter.sql");
    s.downgrade("SMETA.FDB", "older/kodr-five-characters.sql");
    s.start();
    const QStringList copies = s.copies();
    ASSERT_EQ(copies.size(), 1);
    const QString copy = WorkingFolder::savesDir(s.dir.path()) + u'/' + copies.front();
    // Both changed stores appear in the one set, whose description has kind "upgrade".
    const BackupSet::Description d = BackupSet::read(copy);
    EXPECT_EQ(d.kind, "upgrade");
    QStringList names;
    for (const BackupSet::File &f : d.files)
        names << f.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"BASE/SMETA.FDB", "BASE/SPUSER.FDB"}));
    BackupSet::verify(copy, d);

    // Restores the store's .fbk from the set into a new file in the temporary folder and opens it.
    const auto restore = [&](const char *file) {
        QFile backup(copy + "/BASE/" + file + ".fbk");
        EXPECT_TRUE(backup.open(QIODevice::ReadOnly)) << file;
        const QString restored = s.dir.file(QStringLiteral("restored-%1").arg(QLatin1String(file)));
        db::ServiceManager::restore(backup, {restored}, {});
        return db::Connection::open({restored});
    };
    // The restored stores show the old schema: ORGAN without BUHGALTER, and LOAD_RES.KODR five
    // characters wide.
    EXPECT_FALSE(restore("SPUSER.FDB")->hasColumn("ORGAN", "BUHGALTER"));
    const auto smeta = restore("SMETA.FDB");
    db::Cursor width = smeta->query("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                    "WHERE R.RDB$RELATION_NAME = 'LOAD_RES' AND R.RDB$FIELD_NAME = 'KODR'");
    ASSERT_TRUE(width.next());
    EXPECT_EQ(width.toInt(0), 5);
    width.close();

    // A second start finds the stores current and adds no backup set.
    s.start();
    EXPECT_EQ(s.copies(), copies);
}
