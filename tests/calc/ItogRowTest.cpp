/*
 * Checks the dataset side of the totals: adding an ItogType into the current ITOG_NAKOP row,
 * zeroing it, and costing an AKT_RAB line together with its AKT_RES resources from a detail
 * dataset. The fixtures build the tables in a fresh database in a temporary folder, and stored()
 * reads the single totals row back as text, so the expected strings show each column's scale and
 * rounding.
 */
#include "calc/ItogRow.h"

#include "calc/CountFun.h"
#include "calc/RabItogRows.h"
#include "common/db/StoreTransaction.h"
#include "ScriptedInteraction.h"
#include "common/ErrorBoundary.h"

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
        // Money columns keep two decimals and TRUD four, which is how stored() prints them.
        c->execute("CREATE TABLE ITOG_NAKOP (KOD INTEGER NOT NULL PRIMARY KEY, TIP_ITOG INTEGER, SUMMA NUMERIC(18,2), "
                   "ZP NUMERIC(18,2), MASH NUMERIC(18,2), MAT NUMERIC(18,2), OBO NUMERIC(18,2), TRANSP NUMERIC(18,2), "
                   "SKLAD NUMERIC(18,2), PER NUMERIC(18,2), TRUD NUMERIC(18,4))");
        c->commit();
        // Only SUMMA, MAT and TRUD are set; the other columns stay null.
        c->execute("INSERT INTO ITOG_NAKOP (KOD, TIP_ITOG, SUMMA, MAT, TRUD) VALUES (1, 1, 100.50, 40.25, 1.5)");
        c->commit();
        itog.setSelect("SELECT * FROM ITOG_NAKOP");
        itog.open();
        // AddItogToRow works on the current row, so the single row is made current.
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
    // 100.50 + 15.50 = 116.00, 40.25 + 15.25 = 55.50 and 1.5 + 0.25 = 1.75; the null ZP takes 3.00
    // as if it were 0, and columns left zero in add come out 0.00.
    AddItogToRow(t.itog, add);
    t.itog.post();
    t.c->commit();
    EXPECT_EQ(t.stored(), "116.00 3.00 0.00 55.50 0.00 0.00 0.00 0.00 1.7500");

    // Read back with no post or commit in the test between.
    ClearItogRow(t.itog);
    EXPECT_EQ(t.stored(), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.0000");
}

namespace {

// Lines and resources of the acts' layout beside the totals table.
struct LinesAndTotals : ItogTable
{
    DataSet rab{c.get(), "AKT_RAB", ""};
    DataSet res{c.get(), "AKT_RES", ""};

    LinesAndTotals()
    {
        c->execute("CREATE TABLE AKT_RAB (KOD INTEGER NOT NULL PRIMARY KEY, NUM INTEGER, KODV VARCHAR(2), "
                   "KOL DECIMAL(15,6), PRICE NUMERIC(18,2))");
        // STATUS_COUNT 1 leaves a resource out of the calculation, as with the third resource
        // below.
        c->execute("CREATE TABLE AKT_RES (KOD INTEGER NOT NULL PRIMARY KEY, KOD_AKT_RAB INTEGER, KODR VARCHAR(6), "
                   "KODV VARCHAR(2), NORMAR DECIMAL(15,6), RASHOD DECIMAL(15,6), PRICE NUMERIC(18,2), "
                   "STATUS_COUNT INTEGER DEFAULT 0 NOT NULL)");
        c->commit();
        for (const char *sql : {
                 "INSERT INTO AKT_RAB VALUES (1, 1, '13', 1.5, 10.01)",
                 "INSERT INTO AKT_RAB VALUES (2, 2, '05', 10, 999)",
                 "INSERT INTO AKT_RES VALUES (1, 2, '021712', '37', 0.2, 2, 100, 0)",
                 "INSERT INTO AKT_RES VALUES (2, 2, '300000', '33', 0.3, 3, 2.5, 0)",
                 "INSERT INTO AKT_RES VALUES (3, 2, '400000', '37', 0.1, 1, 50, 1)",
                 "INSERT INTO AKT_RAB VALUES (3, 3, 'А1', 1, 1)",
             })
            c->execute(sql);
        c->commit();
        rab.setSelect("SELECT * FROM AKT_RAB ORDER BY KOD");
        rab.open();
        // res is tied to rab on KOD, so moving rab's current row changes which resources
        // CountRabItog sees.
        res.setSelect("SELECT * FROM AKT_RES WHERE KOD_AKT_RAB = ? ORDER BY KOD");
        res.setMaster(&rab, {"KOD"});
        res.open();
    }
    // The breakdown of the lines up to `last`, added into the totals row in one transaction.
    void storeTotals(int last)
    {
        // Post and commit come only after every line is costed, so a line that throws leaves
        // nothing committed.
        StoreTransaction transaction(*c);
        for (int row = 0; row < last; ++row) {
            rab.setCurrentRow(row);
            AddItogToRow(itog, SumItogAll(CountRabItog(rab, res, CountMode::Volume)));
        }
        itog.post();
        transaction.commit();
    }
};

} // namespace

TEST(ItogRow, LinesOfTheDatasetsAreCostedAsTheirRecords)
{
    LinesAndTotals t;
    t.rab.setCurrentRow(0);
    // 1.5 × 10.01 = 15.015 into materials, the same as for the plain record form.
    EXPECT_EQ(CountRabItog(t.rab, t.res, CountMode::Volume).at(1).Mat, Money::fromUnits(150150));
    t.rab.setCurrentRow(1);
    // PerUnit takes NORMAR: wages 0.2 × 100 = 20, materials 0.3 × 2.5 = 0.75 and 0.2 labour hours;
    // the machine resource has status 1, so Mash stays zero.
    const ItogAllType item = CountRabItog(t.rab, t.res, CountMode::PerUnit);
    EXPECT_EQ(item.at(1).Zp, Money::fromUnits(200000));
    EXPECT_EQ(item.at(1).Mat, Money::fromUnits(7500));
    EXPECT_DOUBLE_EQ(item.at(1).Trud, 0.2);
    EXPECT_EQ(item.at(1).Mash, Money());

    t.storeTotals(2);
    EXPECT_EQ(t.stored(), "323.02 200.00 0.00 62.77 0.00 0.00 0.00 0.00 3.5000");
}

TEST(ItogRow, CodeThatIsNotANumberStopsTheTotalsWithNothingWritten)
{
    LinesAndTotals t;
    const QString before = t.stored();
    ScriptedInteraction ui;
    EXPECT_FALSE(guarded(ui, [&] { t.storeTotals(3); }));
    EXPECT_EQ(ui.texts(), QStringList{"Код определителя \"А1\" не является целым числом (строка сметы 3). "
                                      "Расчет остановлен."});
    // The exception skipped post and commit; cancel drops the edit still held in itog, so the
    // stored row is unchanged.
    t.itog.cancel();
    EXPECT_EQ(t.stored(), before);
}
