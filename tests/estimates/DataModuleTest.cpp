/*
 * Tests the estimate store's schema upgrades and the dataset helpers used on it. downgrade
 * rewrites a store file into an older schema before start, so that runStoreUpgrades can be seen
 * bringing it up to date. dataSet opens an editable dataset over a table of the open store. The
 * dataset tests cover appending with keys known at once, posting and committing, locating without
 * regard to case, reopening in place, deleting, filtering and ordering, edits made through the Qt
 * item model, master and detail, and a table of 600 rows.
 */
#include "StoreFixture.h"
#include "common/RegionalFormat.h"
#include "common/dataset/IBFun.h"
#include "common/db/Script.h"
#include "estimates/SmetaStoreUpgrades.h"
#include "store/StoreDataSet.h"
#include "store/StoreSchema.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

struct Store : StoreFixture
{
    void downgrade(const char *file, const char *script) { db::runScript(*connect(file), StoreSchema::script(script)); }
    // An editable dataset of its own over a table of the estimate store.
    std::unique_ptr<DataSet> dataSet(const char *table, const char *select)
    {
        return makeStoreDataSet(dm.ibdbSmeta(), table, select, ui);
    }
};

} // namespace

TEST(SmetaStoreUpgrades, KodrIsWidenedAndDigitCodesPadded)
{
    Store s;
    // The older schema gives KODR five characters, so the six-character code is refused until the
    // upgrade runs.
    s.downgrade("SMETA.FDB", "older/kodr-five-characters.sql");
    {
        auto c = s.connect();
        c->execute("INSERT INTO LOAD_RES (KOD, KODR) VALUES (1, '21950')");
        c->execute("INSERT INTO LOAD_RES (KOD, KODR) VALUES (2, 'С101')");
        EXPECT_THROW(c->execute("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, KODR) VALUES (1, 1, '021950')"), db::Error);
        c->commit();
    }
    s.start();
    runStoreUpgrades(s.dm, smetaStoreUpgrades());
    db::Cursor codes = s.dm.ibdbSmeta()->query("SELECT KODR FROM LOAD_RES ORDER BY KOD");
    ASSERT_TRUE(codes.next());
    // A code made only of digits is padded with a leading zero to six characters.
    EXPECT_EQ(codes.toString(0), "021950");
    ASSERT_TRUE(codes.next());
    // A code with letters is left as it was.
    EXPECT_EQ(codes.toString(0), "С101");
    codes.close();
    s.dm.ibdbSmeta()->execute("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, KODR) VALUES (1, 1, '021950')");
    // Run a second time on the upgraded store, UpgradeKodr returns false.
    EXPECT_FALSE(UpgradeKodr(*s.dm.ibdbSmeta()));
}

TEST(DataSetRoutines, AppendPostLocateReopenDelete)
{
    Store s;
    s.start();
    auto stroykaSet = s.dataSet("STROYKA", "SELECT * FROM STROYKA ORDER BY KOD");
    DataSet &stroyka = *stroykaSet;
    stroyka.open();
    // The tester checks the model's signals and structure on every change and aborts at the first
    // inconsistency.
    QAbstractItemModelTester tester(&stroyka, QAbstractItemModelTester::FailureReportingMode::Fatal);

    std::vector<int> keys;
    for (const char *name : {"Школа", "Больница", "Мост", "Дорога"}) {
        stroyka.append();
        keys.push_back(stroyka.integer("KOD")); // the key is known before the row is saved
        stroyka.setField("NAME", QString::fromUtf8(name));
        PostAndCommit(stroyka);
    }
    // Keys start at 1 and follow the order of appending.
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(stroyka.recordCount(), 4);

    // Matching ignores letter case.
    EXPECT_TRUE(LocateRecord(stroyka, "NAME", {"мОСТ"}));
    EXPECT_EQ(stroyka.integer("KOD"), 3);
    EXPECT_FALSE(LocateRecord(stroyka, "NAME", {"Мост2"}));
    EXPECT_EQ(stroyka.integer("KOD"), 3); // stays where it was
    // Several fields are joined with ';' and matched against the values in the same order.
    EXPECT_TRUE(LocateRecord(stroyka, "KOD;NAME", {"2", "БОЛЬНИЦА"}));

    // In KOD order, row 2 holds KOD 3. That row is deleted below, so a later SelectWhere on KOD 3
    // finds nothing.
    stroyka.setCurrentRow(2);
    ReopenKeepPosition(stroyka);
    EXPECT_EQ(stroyka.currentRow(), 2);

    DeleteAndCommit(stroyka);
    EXPECT_EQ(stroyka.recordCount(), 3);
    EXPECT_FALSE(SelectWhere(stroyka, "STROYKA", {"KOD"}, {"3"}));
    ReopenKeepPosition(stroyka);
    EXPECT_EQ(stroyka.currentRow(), -1); // an empty dataset stays at the start
    SelectAll(stroyka, "STROYKA");
    AddOrderBy(stroyka, "NAME");
    // Of the three names left, ordered by NAME, Больница comes first.
    EXPECT_EQ(stroyka.text("NAME"), "Больница");
    // The order keeps the selection's bound values.
    SelectWhere(stroyka, "STROYKA", {"NAME"}, {"Школа"});
    ASSERT_EQ(stroyka.recordCount(), 1);
    AddOrderBy(stroyka, "KOD");
    EXPECT_EQ(stroyka.recordCount(), 1);
    EXPECT_EQ(stroyka.text("NAME"), "Школа");
    // Text that is not a plain field name fails with db::Error instead of ordering.
    EXPECT_THROW(AddOrderBy(stroyka, "NAME; DROP TABLE STROYKA"), db::Error);
}

TEST(DataSetRoutines, GridEditsArePostedAndDetailFollowsMaster)
{
    Store s;
    s.start();
    auto &c = *s.dm.ibdbSmeta();
    c.execute("INSERT INTO LOAD_SMETA (KOD, KOD_SMETA, NUM) VALUES (1, 1, 1)");
    c.execute("INSERT INTO LOAD_SMETA (KOD, KOD_SMETA, NUM) VALUES (2, 1, 2)");
    c.execute("INSERT INTO LOAD_RES (KOD, KOD_LOAD_SMETA, NUM, KODR) VALUES (10, 2, 2, '021950')");
    c.execute("INSERT INTO LOAD_RES (KOD, KOD_LOAD_SMETA, NUM, KODR) VALUES (11, 2, 1, '000001')");
    c.commit();
    auto loadSmeta = s.dataSet("LOAD_SMETA", "SELECT * FROM LOAD_SMETA");
    auto loadRes = s.dataSet("LOAD_RES", "SELECT * FROM LOAD_RES WHERE KOD_LOAD_SMETA = ? ORDER BY NUM");
    // The detail's parameter takes the KOD of the master's current row.
    loadRes->setMaster(loadSmeta.get(), {"KOD"});
    loadSmeta->open();
    loadRes->open();
    QAbstractItemModelTester tester(loadRes.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(loadRes->recordCount(), 0);
    // Row 1 must be the master with KOD 2, the only one with resources; ordered by NUM, KODR
    // 000001 comes first.
    loadSmeta->setCurrentRow(1);
    ASSERT_EQ(loadRes->recordCount(), 2);
    EXPECT_EQ(loadRes->text("KODR"), "000001"); // ordered by NUM

    DataSet &res = *loadRes;
    const QModelIndex normar = res.index(0, res.fieldIndex("NORMAR"));
    // Text written with the current decimal separator is parsed and posted at once. Another
    // connection reads 1.25, which is 125 at two decimal places.
    EXPECT_TRUE(res.setData(normar, QString("1") + RegionalFormat::current().decimalSeparator() + "25"));
    auto check = s.connect();
    db::Cursor row = check->query("SELECT NORMAR FROM LOAD_RES WHERE KOD = 11");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.toDecimal(0).rescaled(2), 125);
    // Text that is no number is refused, and setData returns false.
    EXPECT_FALSE(res.setData(normar, QString("abc")));
}

TEST(DataSetRoutines, RowsAreReadWholeAndPositionsKeptOnReopen)
{
    Store s;
    s.start();
    auto &c = *s.dm.ibdbSmeta();
    db::Statement insert = c.prepare("INSERT INTO STROYKA (KOD, NAME) VALUES (?, ?)");
    // The 600 rows are written through one prepared statement and committed together.
    for (int i = 1; i <= 600; ++i)
        insert.execute({int32_t(i), QString("Стройка %1").arg(i)});
    c.commit();

    auto stroykaSet = s.dataSet("STROYKA", "SELECT * FROM STROYKA ORDER BY KOD");
    DataSet &stroyka = *stroykaSet;
    stroyka.open();
    // rowCount reports all 600 rows right after open, so a row near the end can be located at
    // once.
    EXPECT_EQ(stroyka.rowCount(), 600);
    EXPECT_TRUE(LocateRecord(stroyka, "NAME", {"стройка 590"}));
    EXPECT_EQ(stroyka.integer("KOD"), 590);

    stroyka.setCurrentRow(400);
    ReopenKeepPosition(stroyka);
    EXPECT_EQ(stroyka.currentRow(), 400);
    // Rows count from 0, so row 400 holds KOD 401.
    EXPECT_EQ(stroyka.integer("KOD"), 401);
    stroyka.append();
    // An appended row comes after the last one, at index 600; cancelling removes it again.
    EXPECT_EQ(stroyka.currentRow(), 600);
    stroyka.cancel();
    EXPECT_EQ(stroyka.recordCount(), 600);
}

