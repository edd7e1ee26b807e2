#include "StoreFixture.h"
#include "store/StoreSchema.h"
#include "store/WorkingFolder.h"
#include "common/dataset/IBFun.h"
#include "common/RegionalFormat.h"
#include "common/db/Script.h"
#include "common/db/ServiceManager.h"
#include "store/BackupSet.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Store : StoreFixture
{
    void downgrade(const char *file, const char *script) { db::runScript(*connect(file), StoreSchema::script(script)); }
};

} // namespace

TEST(DataModule, UpgradesAddMissingColumnsOnceEvenOnEmptyTables)
{
    Store s;
    s.downgrade("SMETA.FDB", "older/akt_stroyka-without-koof.sql");
    s.downgrade("SPUSER.FDB", "older/organ-without-buhgalter.sql");
    ASSERT_TRUE(s.dm.ConnectIB(s.dir.path()));
    EXPECT_FALSE(s.dm.ibdbSpuser()->hasColumn("ORGAN", "NDS_INN"));
    s.dm.OpenIB();
    for (const char *column : {"BUHGALTER", "NDS_INN"})
        EXPECT_TRUE(s.dm.ibdbSpuser()->hasColumn("ORGAN", column)) << column;
    EXPECT_TRUE(s.dm.ibdbSmeta()->hasColumn("AKT_STROYKA", "KOOF"));

    // The next start issues no ALTER at all.
    s.dm.CloseIB();
    ASSERT_TRUE(s.dm.ConnectIB(s.dir.path()));
    EXPECT_FALSE(s.dm.UpgradeAktStroyka());
    EXPECT_FALSE(s.dm.UpgradeOrgan());
    EXPECT_FALSE(s.dm.UpgradeKodr());
}

TEST(DataModule, UpgradeWidensResourceCodesAndPadsDigitCodes)
{
    Store s;
    s.downgrade("SMETA.FDB", "older/kodr-five-characters.sql");
    {
        auto c = s.connect();
        c->execute("INSERT INTO LOAD_RES (KOD, KODR) VALUES (1, '21950')");
        c->execute("INSERT INTO LOAD_RES (KOD, KODR) VALUES (2, 'С101')");
        EXPECT_THROW(c->execute("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, KODR) VALUES (1, 1, '021950')"), db::Error);
        c->commit();
    }
    s.start();
    db::Cursor codes = s.dm.ibdbSmeta()->query("SELECT KODR FROM LOAD_RES ORDER BY KOD");
    ASSERT_TRUE(codes.next());
    EXPECT_EQ(codes.toString(0), "021950");
    ASSERT_TRUE(codes.next());
    EXPECT_EQ(codes.toString(0), "С101");
    codes.close();
    s.dm.ibdbSmeta()->execute("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, KODR) VALUES (1, 1, '021950')");
    EXPECT_FALSE(s.dm.UpgradeKodr());
}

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

TEST(DataModule, NameLookups)
{
    Store s;
    s.start();
    EXPECT_EQ(s.dm.GetMonthName(""), "-");
    EXPECT_EQ(s.dm.GetMonthName("3"), "МАРТ");
    EXPECT_EQ(s.dm.GetMonthName("13"), "");
    EXPECT_EQ(s.dm.GetYearName("1"), "2006");
    EXPECT_EQ(s.dm.GetOrganName(""), "-");

    s.dm.ibdbSpuser()->execute("INSERT INTO ORGAN (KOD, NAME, ADDRES, BUHGALTER) VALUES (5, 'ООО Ташкент', 'ул. Навои', 'Иванова')");
    s.dm.ibdbSpuser()->execute("INSERT INTO DOGOVOR (KOD, DOG_NUM, DOG_DATE, KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR, SUMMA, "
                             "STROYKA_NAME) VALUES (7, '12/A', '2024-03-01', 5, 5, 1500000.25, 'Школа')");
    EXPECT_EQ(s.dm.GetOrganName("5"), "ООО Ташкент");
    const OrganInfoRec organ = s.dm.GetOrganInfo(5);
    EXPECT_EQ(organ.iKodOrgan, 5);
    EXPECT_EQ(organ.Adres, "ул. Навои");
    EXPECT_EQ(organ.fioBuhgalter, "Иванова");
    EXPECT_EQ(s.dm.GetOrganInfo(6).iKodOrgan, 0);

    const DogovorInfoRec dog = s.dm.GetDogovorInfo(7);
    EXPECT_EQ(dog.iKodDogovor, 7);
    EXPECT_EQ(dog.DogNum, "12/A");
    EXPECT_EQ(dog.StroykaName, "Школа");
    EXPECT_EQ(dog.Summa.rescaled(2), 150000025);
    for (int missing : {0, 8}) {
        const DogovorInfoRec none = s.dm.GetDogovorInfo(missing);
        EXPECT_EQ(none.iKodDogovor, 0);
        EXPECT_EQ(none.Summa.unscaled, 0);
        EXPECT_TRUE(none.DogNum.isEmpty());
    }

    // The contracts grid shows organisation names in place of their keys.
    s.dm.ibDogovor()->open();
    const int column = s.dm.ibDogovor()->fieldIndex("KOD_ORGAN_ZAKAZ");
    EXPECT_EQ(s.dm.ibDogovor()->data(s.dm.ibDogovor()->index(0, column)).toString(), "ООО Ташкент");
}

TEST(DataSetRoutines, AppendPostLocateReopenDelete)
{
    Store s;
    s.start();
    DataSet &stroyka = *s.dm.ibStroyka();
    QAbstractItemModelTester tester(&stroyka, QAbstractItemModelTester::FailureReportingMode::Fatal);

    std::vector<int> keys;
    for (const char *name : {"Школа", "Больница", "Мост", "Дорога"}) {
        stroyka.append();
        keys.push_back(stroyka.integer("KOD")); // the key is known before the row is saved
        stroyka.setField("NAME", QString::fromUtf8(name));
        PostAndCommit(stroyka);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(stroyka.recordCount(), 4);

    EXPECT_TRUE(LocateRecord(stroyka, "NAME", {"мОСТ"}));
    EXPECT_EQ(stroyka.integer("KOD"), 3);
    EXPECT_FALSE(LocateRecord(stroyka, "NAME", {"Мост2"}));
    EXPECT_EQ(stroyka.integer("KOD"), 3); // stays where it was
    EXPECT_TRUE(LocateRecord(stroyka, "KOD;NAME", {"2", "БОЛЬНИЦА"}));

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
    EXPECT_EQ(stroyka.text("NAME"), "Больница");
    // The order keeps the selection's bound values.
    SelectWhere(stroyka, "STROYKA", {"NAME"}, {"Школа"});
    ASSERT_EQ(stroyka.recordCount(), 1);
    AddOrderBy(stroyka, "KOD");
    EXPECT_EQ(stroyka.recordCount(), 1);
    EXPECT_EQ(stroyka.text("NAME"), "Школа");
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
    s.dm.ibLoadSmeta()->open();
    s.dm.ibLoadRes()->open();
    QAbstractItemModelTester tester(s.dm.ibLoadRes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s.dm.ibLoadRes()->recordCount(), 0);
    s.dm.ibLoadSmeta()->setCurrentRow(1);
    ASSERT_EQ(s.dm.ibLoadRes()->recordCount(), 2);
    EXPECT_EQ(s.dm.ibLoadRes()->text("KODR"), "000001"); // ordered by NUM

    DataSet &res = *s.dm.ibLoadRes();
    const QModelIndex normar = res.index(0, res.fieldIndex("NORMAR"));
    EXPECT_TRUE(res.setData(normar, QString("1") + RegionalFormat::current().decimalSeparator() + "25"));
    auto check = s.connect();
    db::Cursor row = check->query("SELECT NORMAR FROM LOAD_RES WHERE KOD = 11");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.toDecimal(0).rescaled(2), 125);
    EXPECT_FALSE(res.setData(normar, QString("abc")));
}

TEST(DataSetRoutines, RowsAreReadWholeAndPositionsKeptOnReopen)
{
    Store s;
    s.start();
    auto &c = *s.dm.ibdbSmeta();
    db::Statement insert = c.prepare("INSERT INTO STROYKA (KOD, NAME) VALUES (?, ?)");
    for (int i = 1; i <= 600; ++i)
        insert.execute({int32_t(i), QString("Стройка %1").arg(i)});
    c.commit();

    DataSet &stroyka = *s.dm.ibStroyka();
    stroyka.open();
    EXPECT_EQ(stroyka.rowCount(), 600);
    EXPECT_TRUE(LocateRecord(stroyka, "NAME", {"стройка 590"}));
    EXPECT_EQ(stroyka.integer("KOD"), 590);

    stroyka.setCurrentRow(400);
    ReopenKeepPosition(stroyka);
    EXPECT_EQ(stroyka.currentRow(), 400);
    EXPECT_EQ(stroyka.integer("KOD"), 401);
    stroyka.append();
    EXPECT_EQ(stroyka.currentRow(), 600);
    stroyka.cancel();
    EXPECT_EQ(stroyka.recordCount(), 600);
}

// The store an upgrade changes is copied into SAVES first, as it was; an up-to-date
// store is not copied again.
TEST(DataModule, AnOlderStoreIsBackedUpIntoSavesBeforeItsUpgrade)
{
    Store s;
    s.downgrade("SPUSER.FDB", "older/organ-without-buhgalter.sql");
    s.start();
    const QString saves = WorkingFolder::savesDir(s.dir.path());
    const QStringList copies = QDir(saves).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = saves + u'/' + copies.front();
    const BackupSet::Description d = BackupSet::read(copy);
    EXPECT_EQ(d.kind, "upgrade");
    ASSERT_EQ(d.files.size(), 1u);
    EXPECT_EQ(d.files.front().name, "BASE/SPUSER.FDB");
    BackupSet::verify(copy, d);

    QFile backup(copy + "/BASE/SPUSER.FDB.fbk");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    const QString restored = s.dir.file("restored.fdb");
    db::ServiceManager::restore(backup, {restored}, {});
    EXPECT_FALSE(db::Connection::open({restored})->hasColumn("ORGAN", "BUHGALTER"));

    s.dm.CloseIB();
    s.start();
    EXPECT_EQ(QDir(saves).entryList(QDir::Dirs | QDir::NoDotAndDotDot), copies);
}
