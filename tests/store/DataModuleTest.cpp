#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "common/db/ServiceManager.h"
#include "store/BackupSet.h"
#include "store/DM.h"
#include "store/StoreUpgrade.h"
#include "store/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Store
{
    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm{ui};

    Store()
    {
        createTestWorkingFolder(dir.path());
        EXPECT_TRUE(dm.ConnectIB(dir.path()));
    }
    QStringList copies() const
    {
        return QDir(WorkingFolder::savesDir(dir.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// Adds the column to SP_ITOG when missing; notes in copiesSeen how many copies SAVES held
// when it ran.
StoreUpgrade addColumn(Store &s, const char *column, std::vector<int> &copiesSeen)
{
    const auto needed = [column](db::Connection &c) { return !c.hasColumn("SP_ITOG", column); };
    return {StoreFile::Sprav, needed, [&s, &copiesSeen, needed, column](db::Connection &c) {
                copiesSeen.push_back(int(s.copies().size()));
                if (!needed(c))
                    return false;
                c.execute(QStringLiteral("ALTER TABLE SP_ITOG ADD %1 INTEGER").arg(QLatin1String(column)));
                c.commit();
                return true;
            }};
}

} // namespace

TEST(DataModule, MissingDatabaseGivesTheConnectionMessage)
{
    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm(ui);
    EXPECT_FALSE(dm.ConnectIB(dir.path()));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Ошибка соединения с базой данных"));
    EXPECT_EQ(ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_FALSE(dm.isConnected());
}

// A store that any upgrade needs is copied into SAVES once, as it was, before the first
// upgrade runs; a store that needs none is not copied, and neither is an up-to-date one.
TEST(StoreUpgrades, AStoreIsCopiedOnceBeforeItsUpgradesRun)
{
    Store s;
    std::vector<int> copiesSeen;
    const StoreUpgrade upToDate{StoreFile::Smeta, [](db::Connection &) { return false; },
                                [&](db::Connection &) { return false; }};
    runStoreUpgrades(s.dm,
                     {addColumn(s, "FIRST_ADDED", copiesSeen), upToDate, addColumn(s, "SECOND_ADDED", copiesSeen)});
    EXPECT_EQ(copiesSeen, (std::vector<int>{1, 1}));
    for (const char *column : {"FIRST_ADDED", "SECOND_ADDED"})
        EXPECT_TRUE(s.dm.ibdbSprav()->hasColumn("SP_ITOG", column)) << column;

    const QStringList copies = s.copies();
    ASSERT_EQ(copies.size(), 1);
    const QString copy = WorkingFolder::savesDir(s.dir.path()) + u'/' + copies.front();
    const BackupSet::Description d = BackupSet::read(copy);
    EXPECT_EQ(d.kind, "upgrade");
    ASSERT_EQ(d.files.size(), 1u);
    EXPECT_EQ(d.files.front().name, "BASE/SPRAV.FDB");
    BackupSet::verify(copy, d);
    QFile backup(copy + "/BASE/SPRAV.FDB.fbk");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QString restored = s.dir.file("restored.fdb");
    db::ServiceManager::restore(backup, {restored}, {});
    EXPECT_FALSE(db::Connection::open({restored})->hasColumn("SP_ITOG", "FIRST_ADDED"));

    copiesSeen.clear();
    runStoreUpgrades(s.dm, {addColumn(s, "FIRST_ADDED", copiesSeen), addColumn(s, "SECOND_ADDED", copiesSeen)});
    EXPECT_EQ(copiesSeen, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.copies(), copies);
}

TEST(StoreUpgrades, NothingIsUpgradedWithoutItsCopy)
{
    Store s;
    QFile saves(WorkingFolder::savesDir(s.dir.path()));
    ASSERT_TRUE(QDir(saves.fileName()).removeRecursively());
    ASSERT_TRUE(saves.open(QIODevice::WriteOnly)); // a file where the folder of copies belongs
    saves.close();
    std::vector<int> copiesSeen;
    try {
        runStoreUpgrades(s.dm, {addColumn(s, "FIRST_ADDED", copiesSeen)});
        FAIL() << "upgraded without a copy";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().startsWith("Файл не обновлен: не удалось сделать его резервную копию"))
            << e.message().toStdString();
    }
    EXPECT_TRUE(copiesSeen.empty());
    EXPECT_FALSE(s.dm.ibdbSprav()->hasColumn("SP_ITOG", "FIRST_ADDED"));
}
