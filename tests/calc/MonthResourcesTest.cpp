/*
 * Tests how a month's act derives its accumulated resource rows, work prices and material rows
 * from the estimate lines. Setting a volume recomputes consumption and amount. Approving a price
 * or excluding a resource asks the user through the scripted interaction, and the tests check its
 * queued Yes answers and recorded texts. RebuildMaterials gathers lines into material rows, whose
 * edited prices CarryMaterialPrices copies back. A second fixture writes material rows directly to
 * test the average price and the running quantity up to a month.
 */
#include "MonthFixture.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "calc/NakopMat.h"

namespace {

using Button = UserInteraction::Button;

class MonthResources : public MonthFixture
{
protected:
    // Reads one column of the act's resource rows for one resource code. It joins through the work
    // row to the act and through AKT_RES to the code, giving one value per work line in KOD order.
    QStringList resColumn(int akt, const QString &column, const QString &kodr)
    {
        return rowsOf(*work,
                      QStringLiteral("SELECT S.%1 FROM NAKOP_RES S JOIN NAKOP_RAB N ON N.KOD = S.KOD_NAKOP_RAB "
                                     "JOIN AKT_RES A ON A.KOD = S.KOD_AKT_RES WHERE N.KOD_AKT = ? AND A.KODR = ? "
                                     "ORDER BY S.KOD")
                          .arg(column),
                      {int32_t(akt), kodr});
    }
};

TEST_F(MonthResources, ConsumptionAndAmountFollowTheVolume)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "05", 20, 0});
    rows->res(line, {"101010", "10", 0.08, 25000.50});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    // Volume 12.5 times the norm 0.08 gives a consumption of exactly 1, so the amount equals the
    // price, 25000.50.
    SetAktVolume(*work, akt, 1, 12.5);
    EXPECT_EQ(resColumn(akt, "RASHOD", "101010"), QStringList{"1.000000"});
    EXPECT_EQ(resColumn(akt, "SUMMA", "101010"), QStringList{"25000.50"});
}

TEST_F(MonthResources, ConsumptionIsRoundedToSixDecimalsBeforeItsAmount)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "05", 1, 0});
    rows->res(line, {"101010", "10", 0.333333, 100000});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    SetAktVolume(*work, akt, 1, 0.333333);
    // 0.333333 × 0.333333 = 0.111110888889: the amount is the price times the stored
    // 0.111111, not 11111.09 from the unrounded product.
    EXPECT_EQ(resColumn(akt, "RASHOD", "101010"), QStringList{"0.111111"});
    EXPECT_EQ(resColumn(akt, "SUMMA", "101010"), QStringList{"11111.10"});
}

TEST_F(MonthResources, ApprovedPriceReachesEveryLineOfTheResource)
{
    for (int n = 1; n <= 3; ++n) {
        const int line = rows->rab(smeta, {n, QStringLiteral("Е1-%1").arg(n), "05", 1, 0});
        rows->res(line, {"101010", "10", 1, n == 1 ? 10.0 : n == 2 ? 12.0 : 15.0});
        rows->res(line, {"202020", "10", 1, 7});
    }
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    // The queued Yes answers the question whether to apply the price to all works.
    ui.answer(Button::Yes);
    EXPECT_EQ(ApproveResPrice(*work, akt, 2, "101010", std::nullopt, ui), 3);
    EXPECT_EQ(resColumn(akt, "PRICE", "101010"), QStringList({"12.00", "12.00", "12.00"}));
    EXPECT_EQ(resColumn(akt, "PRICE", "202020"), QStringList({"7.00", "7.00", "7.00"}));
    EXPECT_EQ(ui.texts().first(), "Утвердить стоимость ресурса для всех работ?");
}

TEST_F(MonthResources, ExcludedResourceLeavesTheNextUnitPrice)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "05", 10, 0});
    rows->res(line, {"101010", "10", 2, 10});
    rows->res(line, {"000001", "0", 3, 5});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    SetAktVolume(*work, akt, 1, 1);
    ui.answer(Button::Yes);
    RecountAllLines(*work, akt, ui);
    // The work's unit price is the sum of norm times price over its resources: 2×10 + 3×5 = 35.
    EXPECT_EQ(value(QStringLiteral("SELECT PRICE FROM NAKOP_RAB WHERE KOD_AKT = ?"), {int32_t(akt)}), "35.00");

    ui.answer(Button::Yes);
    // Excluding 101010 sets STATUS_COUNT to 1 on its resource row and reports 1 row changed.
    EXPECT_EQ(SetResourceCounted(*work, akt, "101010", false, ui), 1);
    EXPECT_EQ(resColumn(akt, "STATUS_COUNT", "101010"), QStringList{"1"});
    ui.answer(Button::Yes);
    RecountAllLines(*work, akt, ui);
    // Once 101010 is excluded, only the labour resource is counted: 3×5 = 15.
    EXPECT_EQ(value(QStringLiteral("SELECT PRICE FROM NAKOP_RAB WHERE KOD_AKT = ?"), {int32_t(akt)}), "15.00");
    // The first recorded text comes from the recount; the second is the question about removing
    // the resource.
    EXPECT_EQ(ui.texts().at(1), "Убрать ресурс из расчета?");
}

TEST_F(MonthResources, TwoMaterialLinesOfOneCodeGatherIntoOneRow)
{
    rows->rab(smeta, {1, "С101-1", "10", 5, 40});
    rows->rab(smeta, {2, "С101-1", "10", 5, 55});
    const int work2 = rows->rab(smeta, {3, "Е1-1", "05", 5, 0});
    rows->res(work2, {"101010", "10", 2, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    SetAktVolume(*work, akt, 1, 2);
    SetAktVolume(*work, akt, 2, 3);
    SetAktVolume(*work, akt, 3, 4);
    EXPECT_EQ(RebuildMaterials(*work, akt, ui), 2);
    const std::vector<NakopMatRow> mat = ReadNakopMat(*work, akt);
    ASSERT_EQ(mat.size(), 2u);
    EXPECT_EQ(mat[0].KODM, "С101-1");
    // The quantities 2 and 3 add to 5, and the row takes the price 40 of the first line.
    EXPECT_DOUBLE_EQ(mat[0].KOL, 5);
    EXPECT_EQ(mat[0].PRICE, Money::fromUnits(400000));
    EXPECT_EQ(mat[1].KODR, "101010");
    // The resource quantity is volume 4 times norm 2, which is 8.
    EXPECT_DOUBLE_EQ(mat[1].KOL, 8);
}

TEST_F(MonthResources, RebuildStartsMaterialsCountedWhileResourcesKeepTheirMark)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "05", 5, 0});
    rows->res(line, {"101010", "10", 2, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    RebuildMaterials(*work, akt, ui);
    ui.answer(Button::Yes);
    SetResourceCounted(*work, akt, "101010", false, ui);
    // Excluding the resource marks its material row as not counted.
    EXPECT_EQ(ReadNakopMat(*work, akt).at(0).STATUS_COUNT, 1);
    RebuildMaterials(*work, akt, ui);
    // A rebuild resets the material row to counted (0), while the resource rows keep their mark of
    // 1.
    EXPECT_EQ(ReadNakopMat(*work, akt).at(0).STATUS_COUNT, 0);
    EXPECT_EQ(resColumn(akt, "STATUS_COUNT", "101010"), QStringList{"1"});
}

TEST_F(MonthResources, MaterialPriceEditedIsCarriedIntoTheResources)
{
    for (int n = 1; n <= 2; ++n)
        rows->res(rows->rab(smeta, {n, "Е1-1", "05", 5, 0}), {"101010", "10", 2, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    RebuildMaterials(*work, akt, ui);
    // Setting the price to 12.50 marks the material row with STATUS 1 until the price is carried.
    SetNakopMatPrice(*work, ReadNakopMat(*work, akt).at(0).KOD, Money::fromUnits(125000));
    work->commit();
    EXPECT_EQ(ReadNakopMat(*work, akt).at(0).STATUS, 1);
    ui.answer(Button::Yes);
    // Carrying handles the one edited material row, writes 12.50 into both lines' resource rows
    // and clears STATUS back to 0.
    EXPECT_EQ(CarryMaterialPrices(*work, akt, ui), 1);
    EXPECT_EQ(resColumn(akt, "PRICE", "101010"), QStringList({"12.50", "12.50"}));
    EXPECT_EQ(ReadNakopMat(*work, akt).at(0).STATUS, 0);
}

// Material rows of three months written directly: the readers' arithmetic and month order.
class MaterialToMonth : public MonthFixture
{
protected:
    // Inserts and commits a material row for resource 101010 under the fixed KOD_AKT_MAT 77, with
    // the given month code, quantity and price.
    void matRow(int akt, int monthCode, double kol, double price)
    {
        work->execute(QStringLiteral("INSERT INTO NAKOP_MAT (KOD, KOD_AKT, KOD_MONTH, KOD_AKT_MAT, KODR, KOL, PRICE) "
                                     "VALUES (NEXT VALUE FOR GEN_NAKOP_MAT_ID, ?, ?, 77, '101010', ?, ?)"),
                      {int32_t(akt), int32_t(monthCode), kol, price});
        work->commit();
    }
};

TEST_F(MaterialToMonth, AveragePriceIsWeightedByQuantity)
{
    const int month = rows->month(2010, 3);
    const int akt = rows->akt(smeta, month);
    matRow(akt, 3, 2, 10);
    matRow(akt, 3, 3, 20);
    // The average price is weighted by quantity: (2×10 + 3×20)/5 = 16, which is 160000 units. Code
    // 78 has no rows and gives an empty Money.
    EXPECT_EQ(GetMatPriceToMonth(*work, 77, month), Money::fromUnits(160000));
    EXPECT_DOUBLE_EQ(GetMatKolToMonth(*work, 77, month), 5);
    EXPECT_EQ(GetMatPriceToMonth(*work, 78, month), Money());
}

TEST_F(MaterialToMonth, MonthsCountInTheProjectsOrderAcrossAYearChange)
{
    const int november = rows->month(2010, 11);
    const int december = rows->month(2010, 12);
    const int january = rows->month(2011, 1);
    matRow(rows->akt(smeta, november), 11, 1, 10);
    matRow(rows->akt(smeta, december), 12, 2, 10);
    matRow(rows->akt(smeta, january), 1, 4, 10);
    // Quantities add in the project's month order across the year change: 1 + 2 + 4 = 7 up to
    // January, 3 up to December and 1 up to November.
    EXPECT_DOUBLE_EQ(GetMatKolToMonth(*work, 77, january), 7);
    EXPECT_DOUBLE_EQ(GetMatKolToMonth(*work, 77, december), 3);
    EXPECT_DOUBLE_EQ(GetMatKolToMonth(*work, 77, november), 1);
}

} // namespace
