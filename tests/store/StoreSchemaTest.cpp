#include "store/StoreSchema.h"
#include "TempFolder.h"
#include "common/db/Statement.h"

#include <gtest/gtest.h>

TEST(StoreSchema, CreatesTheThreeStoresOnceWithSeedRows)
{
    TempFolder dir;
    StoreSchema::createStoreDatabases(dir.path(), {});
    auto sprav = db::Connection::open({dir.file("SPRAV.FDB")});
    db::Cursor months = sprav->query("SELECT COUNT(*) FROM SP_MONTH");
    ASSERT_TRUE(months.next());
    EXPECT_EQ(months.toInt(0), 12);
    db::Cursor year = sprav->query("SELECT NAME FROM SP_YEAR WHERE KOD = 1");
    ASSERT_TRUE(year.next());
    EXPECT_EQ(year.toString(0), "2006");
    auto smeta = db::Connection::open({dir.file("SMETA.FDB")});
    EXPECT_TRUE(smeta->hasColumn("AKT_STROYKA", "KOOF"));
    EXPECT_THROW(StoreSchema::createStoreDatabases(dir.path(), {}), db::Error);
}
