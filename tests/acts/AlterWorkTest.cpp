/*
 * Checks the upgrade of the work database. makeWorkFile writes either the current or an older
 * template. AddUpdates and Alter_Work bring a file up to date and return the statements they ran,
 * and AddUpdatesPending tells whether AddUpdates has anything to do. Tests mostly reopen the file
 * after an upgrade, so only committed changes are seen. ConnectAktWork joins connecting and
 * upgrading: it reports failures through the interaction and first copies an older file into
 * SAVES.
 */
#include "WorkFiles.h"
#include "ScriptedInteraction.h"
#include "acts/AlterWork.h"
#include "acts/DMWork.h"
#include "store/BackupSet.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Indexes the current template already has and the upgrade adds to an older file.
const QStringList upgradeIndexes{"NAKOP_RAB_KODMONTH", "ITOG_AKT_SMETA_IDX3",  "AKTRAB_KODAKTSMETA",
                                 "AKTRES_KODAKTRAB",   "NAKOPMAT_KODAKTMAT",   "ITOGNAKOP_KODAKT_KODRAZ_TIPITOG",
                                 "AKT_KODAKTSMETA",    "NAKOPRAB_KODAKT",      "NAKOPRES_KODNAKOPRAB",
                                 "NAKOPMAT_KODAKT"};

// Indexes of earlier templates by an estimate's line or resource, which every month's rows
// scatter into: the upgrade drops them.
const QStringList scatteredIndexes[] = {
    {"NAKOP_RAB_KODMONTH_KODAKTRAB", "ASCENDING INDEX NAKOP_RAB_KODMONTH_KODAKTRAB ON NAKOP_RAB (KOD_MONTH, KOD_AKT_RAB)"},
    {"NAKOP_RES_KODAKTRES_KODNAKOPRAB",
     "ASCENDING INDEX NAKOP_RES_KODAKTRES_KODNAKOPRAB ON NAKOP_RES (KOD_AKT_RES, KOD_NAKOP_RAB)"},
    {"NAKOPRAB_KODAKTRAB", "INDEX NAKOPRAB_KODAKTRAB ON NAKOP_RAB (KOD_AKT_RAB)"}};

// A table and column pair looked up by name in the schema.
struct Column
{
    const char *table, *column;
};
// Columns the older template lacks and the upgrade adds.
const Column upgradeColumns[] = {
    {"NAKOP_MAT", "STATUS"},     {"NAKOP_MAT", "STATUS_COUNT"}, {"NAKOP_RES", "STATUS_COUNT"},
    {"AKT_RAZDEL", "KOD_AKT_SMETA"}, {"AKT_RAZDEL", "NUM_KOD"}, {"AKT_RAZDEL", "KOL"},
    {"AKT_RAZDEL", "ED_ISM"},    {"NAKOP_RAB", "KOD_RAZDEL"},   {"AKT_SMETA", "KOL"},
    {"AKT_SMETA", "ED_ISM"},     {"ITOG_AKT_SMETA", "KOD_RAZDEL"}, {"ITOG_NAKOP", "KOD_RAZDEL"},
    {"AKT_MAT", "STATUS_COUNT"}, {"AKT_RES", "STATUS_COUNT"},   {"AKT", "KOL_ROUND"}};

class AlterWorkTest : public ::testing::Test
{
protected:
    // Writes a fresh file from a template on every call, replacing whatever was at the path, then
    // connects to it.
    std::unique_ptr<db::Connection> open(bool older)
    {
        makeWorkFile(file, older);
        return db::Connection::open({file});
    }

    TempFolder dir;
    // One file path per test, inside a temporary folder.
    QString file = dir.file("WORK.FDB");
};

TEST_F(AlterWorkTest, TemplateHoldsEveryTableGeneratorAndIndexAndIsLeftUnchanged)
{
    auto work = open(false);
    for (const char *table : {"AKT_OBEKT", "AKT_SMETA", "AKT_RAB", "AKT_RES", "AKT_MAT", "AKT_YEAR", "AKT_MONTH", "AKT",
                              "NAKOP_RAB", "NAKOP_RES", "NAKOP_MAT", "ITOG_NAKOP", "ITOG_AKT_SMETA", "AKT_RAZDEL",
                              "M29_1"}) {
        EXPECT_TRUE(work->tableExists(table)) << table;
        const QString name = QString::fromLatin1(table);
        // Each table's generator is expected to be unused, so its next value is 1.
        const QString generator = name == "AKT" ? QStringLiteral("GEN_AKT_ID") : QStringLiteral("GEN_%1_ID").arg(name);
        EXPECT_EQ(work->nextId(generator), 1) << table;
    }
    for (const QString &index : upgradeIndexes)
        EXPECT_TRUE(work->hasIndex(index)) << index.toStdString();
    for (const QStringList &index : scatteredIndexes)
        EXPECT_FALSE(work->hasIndex(index[0])) << index[0].toStdString();
    for (const char *table : {"AKT_RES", "AKT_MAT", "NAKOP_MAT"})
        EXPECT_EQ(columnLength(*work, table, "KODR"), 6) << table;
    // Ordered by field name, KOL comes first with scale -6 and precision 15; PRICE has scale -2
    // and precision 18.
    EXPECT_EQ(rowsOf(*work, "SELECT RDB$FIELD_SCALE, RDB$FIELD_PRECISION FROM RDB$FIELDS F JOIN RDB$RELATION_FIELDS R "
                            "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'AKT_RAB' "
                            "AND R.RDB$FIELD_NAME IN ('KOL', 'PRICE') ORDER BY R.RDB$FIELD_NAME"),
              QStringList({"-6\t15", "-2\t18"}));

    // An up-to-date file: only the probes run.
    EXPECT_EQ(AddUpdates(*work), QStringList());
    EXPECT_EQ(Alter_Work(*work), QStringList());
}

TEST_F(AlterWorkTest, OlderFileIsBroughtUpToDateWithPaddedCodes)
{
    {
        auto work = open(true);
        // The older template still has KODR_1, which the upgrade removes.
        EXPECT_TRUE(work->hasColumn("AKT_RES", "KODR_1"));
        // Codes of different lengths, plus NULL and an empty string, show how the upgrade widens
        // KODR.
        work->execute("INSERT INTO AKT_RES (KOD, KODR) VALUES (1, '21950')");
        work->commit();
        work->execute("INSERT INTO AKT_RES (KOD, KODR) VALUES (2, NULL)");
        work->commit();
        work->execute("INSERT INTO AKT_RES (KOD, KODR) VALUES (3, '')");
        work->commit();
        work->execute("INSERT INTO AKT_MAT (KOD, KODR) VALUES (1, '123')");
        work->commit();
        work->execute("INSERT INTO AKT_MAT (KOD, KODR) VALUES (2, NULL)");
        work->commit();
        work->execute("INSERT INTO NAKOP_MAT (KOD, KODR) VALUES (1, '7')");
        work->commit();
        work->commit();
        for (const Column &c : upgradeColumns)
            EXPECT_FALSE(work->hasColumn(c.table, c.column)) << c.table << '.' << c.column;
        // The older file needs statements, so the list is not empty.
        EXPECT_FALSE(AddUpdates(*work).isEmpty());
    }
    // Reopened after the inner scope closes its connection, so only what the upgrade committed is
    // seen.
    auto work = db::Connection::open({file});
    for (const Column &c : upgradeColumns)
        EXPECT_TRUE(work->hasColumn(c.table, c.column)) << c.table << '.' << c.column;
    for (const QString &index : upgradeIndexes)
        EXPECT_TRUE(work->hasIndex(index)) << index.toStdString();
    for (const char *table : {"AKT_RES", "AKT_MAT", "NAKOP_MAT"})
        EXPECT_EQ(columnLength(*work, table, "KODR"), 6) << table;
    EXPECT_FALSE(work->hasColumn("AKT_RES", "KODR_1"));
    // Codes are left-padded with zeros to six characters, so '21950' becomes '021950'; NULL and
    // the empty string are unchanged.
    EXPECT_EQ(rowsOf(*work, "SELECT KOD, KODR FROM AKT_RES ORDER BY KOD"), QStringList({"1\t021950", "2\t<null>", "3\t"}));
    EXPECT_EQ(rowsOf(*work, "SELECT KOD, KODR FROM AKT_MAT ORDER BY KOD"), QStringList({"1\t000123", "2\t<null>"}));
    EXPECT_EQ(rowsOf(*work, "SELECT KODR FROM NAKOP_MAT"), QStringList({"000007"}));
    // A six-character code now fits, and a second upgrade finds nothing to do.
    work->execute("INSERT INTO AKT_RES (KOD, KODR) VALUES (4, '030101')");
    work->commit();
    EXPECT_EQ(AddUpdates(*work), QStringList());
}

TEST_F(AlterWorkTest, IndexesTheMonthsScatterIntoAreDroppedOnce)
{
    {
        auto work = open(false);
        for (const QStringList &index : scatteredIndexes) {
            // The second element of each entry is the DDL that follows CREATE.
            work->execute("CREATE " + index[1]);
            work->commit();
        }
        EXPECT_TRUE(AddUpdatesPending(*work));
        const QStringList ran = AddUpdates(*work);
        // The drops come back in the order of scatteredIndexes.
        EXPECT_EQ(ran, QStringList({"DROP INDEX NAKOP_RAB_KODMONTH_KODAKTRAB", "DROP INDEX NAKOP_RES_KODAKTRES_KODNAKOPRAB",
                                    "DROP INDEX NAKOPRAB_KODAKTRAB"}));
    }
    auto work = db::Connection::open({file});
    for (const QStringList &index : scatteredIndexes)
        EXPECT_FALSE(work->hasIndex(index[0])) << index[0].toStdString();
    // Once the indexes are dropped, nothing is pending and Alter_Work runs nothing.
    EXPECT_FALSE(AddUpdatesPending(*work));
    EXPECT_EQ(Alter_Work(*work), QStringList());
}

TEST_F(AlterWorkTest, EstimateQuantityBringsItsUnitOnlyWhenItIsMissing)
{
    {
        auto work = open(false);
        // A current file with ED_ISM dropped still has KOL.
        work->execute("ALTER TABLE AKT_SMETA DROP ED_ISM");
        work->commit();
        work->commit();
        // KOL is present, so Alter_Work does not add ED_ISM back.
        EXPECT_EQ(Alter_Work(*work), QStringList());
    }
    auto work = db::Connection::open({file});
    EXPECT_FALSE(work->hasColumn("AKT_SMETA", "ED_ISM"));

    auto older = open(true);
    // The older file lacks KOL, so both columns are added.
    const QStringList ran = Alter_Work(*older);
    EXPECT_TRUE(ran.contains("ALTER TABLE AKT_SMETA ADD KOL DECIMAL(15,6)"));
    EXPECT_TRUE(ran.contains("ALTER TABLE AKT_SMETA ADD ED_ISM VARCHAR(10)"));
}

TEST_F(AlterWorkTest, WorkspaceIndexesAreSkippedWhenAnyIndexCoversTheEstimate)
{
    auto work = open(true);
    // An index on AKT_RAB (KOD_AKT_SMETA) under a name the upgrade does not use.
    work->execute("CREATE INDEX OLD_NAME_OF_IT ON AKT_RAB (KOD_AKT_SMETA)");
    work->commit();
    work->commit();
    AddUpdates(*work);
    // Once such an index exists, these three indexes are skipped together, while the other upgrade
    // indexes are still created.
    for (const char *index : {"AKTRAB_KODAKTSMETA", "AKTRES_KODAKTRAB", "NAKOPMAT_KODAKTMAT"})
        EXPECT_FALSE(work->hasIndex(index)) << index;
    EXPECT_TRUE(work->hasIndex("ITOGNAKOP_KODAKT_KODRAZ_TIPITOG"));
    EXPECT_TRUE(work->hasIndex("NAKOP_RAB_KODMONTH"));
}

TEST_F(AlterWorkTest, ConnectionFailuresAreToldAndLeaveNoConnection)
{
    ScriptedInteraction ui;
    TfmDMWork dm(ui, {});
    // Both ways of connecting are tried on a path inside a folder that does not exist.
    EXPECT_FALSE(dm.ConnectIB(dir.file("missing/WORK.FDB")));
    EXPECT_FALSE(dm.isConnected());
    EXPECT_FALSE(ConnectAktWork({dir.file("missing/WORK.FDB")}, ui));
    // One message for each failed attempt.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto &m : ui.messages)
        EXPECT_TRUE(m.text.startsWith("Ошибка соединения с базой данных WORK.FDB")) << m.text.toStdString();

    makeWorkFile(file, true);
    // ConnectAktWork upgrades the older file as it connects, which creates AKTRES_KODAKTRAB.
    auto work = ConnectAktWork({file}, ui);
    ASSERT_TRUE(work);
    EXPECT_TRUE(work->hasIndex("AKTRES_KODAKTRAB"));
}

// The workspace copies a file of an older template into SAVES before it upgrades it,
// and an up-to-date file is not copied again.
TEST_F(AlterWorkTest, AnOlderFileIsBackedUpIntoSavesBeforeTheWorkspaceUpgradesIt)
{
    makeWorkFile(file, true);
    ScriptedInteraction ui;
    const QString saves = dir.file("SAVES");
    // Connects twice: the first time upgrades and copies the file, the second finds it current.
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(ConnectAktWork({file}, ui, dir.path())) << ui.texts().join(" | ").toStdString();
        const QStringList copies = QDir(saves).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Exactly one copy exists after either connection, so the second made none.
        ASSERT_EQ(copies.size(), 1);
        const BackupSet::Description d = BackupSet::read(saves + u'/' + copies.front());
        // The copy is described as an upgrade that holds only WORK.FDB.
        EXPECT_EQ(d.kind, "upgrade");
        ASSERT_EQ(d.files.size(), 1u);
        EXPECT_EQ(d.files.front().name, "WORK.FDB");
    }
}

} // namespace
