#include "calc/ItogRow.h"

#include "TempFolder.h"
#include "common/dataset/DataSet.h"
#include "common/db/Statement.h"

#include <gtest/gtest.h>

namespace {

// A totals table of the acts' layout in a fresh database.
struct ItogTable
{
    TempFolder dir;
    std::unique_ptr<db::Connection> c = db::Connection::create({dir.file("ITOG.FDB")});
    DataSet itog{c.get(), "ITOG_NAKOP", ""};

    ItogTable()
    {
        c->execute("CREATE TABLE ITOG_NAKOP (KOD INTEGER NOT NULL PRIMARY KEY, TIP_ITOG INTEGER, SUMMA NUMERIC(18,2), "
                   "ZP NUMERIC(18,2), MASH NUMERIC(18,2), MAT NUMERIC(18,2), OBO NUMERIC(18,2), TRANSP NUMERIC(18,2), "
                   "SKLAD NUMERIC(18,2), PER NUMERIC(18,2), TRUD NUMERIC(18,4))");
        c->commitRetaining();
        c->execute("INSERT INTO ITOG_NAKOP (KOD, TIP_ITOG, SUMMA, MAT, TRUD) VALUES (1, 1, 100.50, 40.25, 1.5)");
        c->commitRetaining();
        itog.setSelect("SELECT * FROM ITOG_NAKOP");
        itog.open();
        itog.setCurrentRow(0);
    }
    QString stored()
    {
        db::Cursor r = c->query("SELECT SUMMA, ZP, MASH, MAT, OBO, TRANSP, SKLAD, PER, TRUD FROM ITOG_NAKOP");
        r.next();
        QStringList cells;
        for (int i = 0; i < r.columnCount(); ++i)
            cells << r.toString(i);
        return cells.join(u' ');
    }
};

} // namespace

TEST(ItogRow, RecordIsAddedIntoTheRowAndEmptyColumnsCountAsZero)
{
    ItogTable t;
    ItogType add;
    add.Summa = Money::fromUnits(155000); // 15.50
    add.Mat = Money::fromUnits(152500);
    add.Zp = Money::fromUnits(30000);
    add.Trud = 0.25;
    AddItogToRow(t.itog, add);
    t.itog.post();
    t.c->commitRetaining();
    EXPECT_EQ(t.stored(), "116.00 3.00 0.00 55.50 0.00 0.00 0.00 0.00 1.7500");

    ClearItogRow(t.itog);
    EXPECT_EQ(t.stored(), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.0000");
}
