/*
 * Tests the totals stored for a month's act and for the estimate: section and whole sums,
 * transport and storage surcharges, labour, and running totals up to a month. Lines are built as
 * class-3 material lines and as type-Z headings that open a section. countedAkt opens the next
 * month's act and copies every line's estimate volume into its accumulated row, with the amount
 * set to the price. It then runs CountAktTotals, and the test reads the results through the
 * GetItog functions.
 */
#include "MonthFixture.h"
#include "acts/AktMonthCommands.h"
#include "calc/ItogStore.h"

namespace {

// Builds an expected Money amount from a double.
Money m(double value)
{
    return Money::fromDouble(value);
}

class MonthTotals : public MonthFixture
{
protected:
    // A material line (class 3) of the given amount: volume 1 at that price.
    int material(int num, double price, const QString &tip = QStringLiteral("E"), int razdel = 0)
    {
        return rows->rab(smeta, {num, QStringLiteral("С%1").arg(num), "10", 1, price, tip, razdel});
    }
    // A type-Z heading line that opens the given section, with no number, code, volume or price.
    int heading(int razdel) { return rows->rab(smeta, {0, "", "", 0, 0, "Z", razdel}); }
    // The act with every line's volume set from the estimate.
    int countedAkt(const IDataType &koof = {})
    {
        const int akt = rows->akt(smeta, rows->month(2010, ++months));
        work->execute(QStringLiteral("UPDATE NAKOP_RAB N SET KOL = (SELECT KOL FROM AKT_RAB R WHERE R.KOD = "
                                     "N.KOD_AKT_RAB), SUMMA = PRICE WHERE KOD_AKT = ?"),
                      {int32_t(akt)});
        work->commit();
        CountAktTotals(*work, akt, koof, ui);
        return akt;
    }

    // Month counter: each countedAkt moves to the next month of 2010, starting with January.
    int months = 0;
};

TEST_F(MonthTotals, SectionsAddTheLinesAfterTheirHeading)
{
    for (int n = 1; n <= 3; ++n)
        material(n, 1);
    heading(7);
    for (int n = 5; n <= 9; ++n)
        material(n, 10);
    heading(8);
    for (int n = 11; n <= 12; ++n)
        material(n, 100);
    const int akt = countedAkt();
    // The whole is 3×1 + 5×10 + 2×100 = 253. Section 7 holds the five 10s after its heading and
    // section 8 the two 100s, while the three lines before any heading count only in the whole.
    EXPECT_EQ(GetItogNakop(*work, akt, WholeRazdel, itogSmr).Summa, m(253));
    EXPECT_EQ(GetItogNakop(*work, akt, WholeRazdel, itogSmr).Mat, m(253));
    EXPECT_EQ(GetItogNakop(*work, akt, 7, itogSmr).Summa, m(50));
    EXPECT_EQ(GetItogNakop(*work, akt, 8, itogSmr).Summa, m(200));
    EXPECT_EQ(GetAktItog(*work, akt).Summa, m(253));
}

TEST_F(MonthTotals, ConsecutiveHeadingsOfOneSectionDropTheLinesBetween)
{
    heading(7);
    material(1, 10);
    heading(7);
    material(2, 20);
    const int akt = countedAkt();
    // The second heading of section 7 restarts the section, so material 1 is left out of the
    // section's 20 but still counts in the whole 30.
    EXPECT_EQ(GetItogNakop(*work, akt, 7, itogSmr).Summa, m(20));
    EXPECT_EQ(GetItogNakop(*work, akt, WholeRazdel, itogSmr).Summa, m(30));
}

TEST_F(MonthTotals, LabourPricedZeroAddsItsHoursToNoTotal)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "05", 2, 0});
    rows->res(line, {"000001", "0", 3, 0});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    SetAktVolume(*work, akt, 1, 2);
    CountAktTotals(*work, akt, {}, ui);
    // Labour priced 0 leaves every total of the act empty.
    EXPECT_EQ(GetAktItog(*work, akt), ItogType{});
}

TEST_F(MonthTotals, TransportIsRoundedPerLineInTheWholeAndOnceInASection)
{
    IDataType koof;
    koof.TranspMat = 3;
    heading(7);
    material(1, 10.10);
    material(2, 10.10);
    const int akt = countedAkt(koof);
    // Transport at 3% of 10.10 is 0.303, rounded per line to 0.30, and the two lines give 0.60 in
    // the whole. The section rounds 20.20×3% = 0.606 once, to 0.61, so its sum is 20.20 + 0.61 =
    // 20.81.
    EXPECT_EQ(GetItogNakop(*work, akt, WholeRazdel, itogSmr).Transp, m(0.60));
    EXPECT_EQ(GetItogNakop(*work, akt, 7, itogSmr).Transp, m(0.61));
    EXPECT_EQ(GetItogNakop(*work, akt, 7, itogSmr).Summa, m(20.81));
}

TEST_F(MonthTotals, SecondRecountGivesTheSameFigures)
{
    IDataType koof;
    koof.SkladMat = 2;
    material(1, 5);
    heading(7);
    material(2, 10.10);
    const int line = rows->rab(smeta, {3, "Е1-1", "05", 2, 0});
    rows->res(line, {"000001", "0", 3, 4.5});
    rows->res(line, {"101010", "10", 1, 7});
    const int akt = countedAkt(koof);
    SetAktVolume(*work, akt, 3, 2);
    CountAktTotals(*work, akt, koof, ui);
    const ItogAllType whole = GetItogNakopAll(*work, akt, WholeRazdel);
    const ItogAllType section = GetItogNakopAll(*work, akt, 7);
    // A second count over the same act must reproduce both sets of totals exactly.
    CountAktTotals(*work, akt, koof, ui);
    EXPECT_EQ(GetItogNakopAll(*work, akt, WholeRazdel), whole);
    EXPECT_EQ(GetItogNakopAll(*work, akt, 7), section);
    // Labour is norm 3 × price 4.5 × volume 2 = 27 in wages and 3×2 = 6 hours. Storage at 2% turns
    // 5 into 5.10, 10.10 into 10.30, and the resource's 7×2 = 14 into 14.28.
    EXPECT_EQ(whole.at(itogSmr).Zp, m(27));
    EXPECT_DOUBLE_EQ(whole.at(itogSmr).Trud, 6);
    EXPECT_EQ(whole.at(itogSmr).Summa, m(5.10 + 10.30 + 27 + 14.28));
}

TEST_F(MonthTotals, RunningTotalsUpToTheSecondOfThreeMonths)
{
    material(1, 10);
    const int first = countedAkt();
    const int second = rows->akt(smeta, rows->month(2010, ++months));
    SetAktVolume(*work, second, 1, 2);
    CountAktTotals(*work, second, {}, ui);
    const int secondMonth = months;
    countedAkt();
    // GetItogToMonth takes the month key stored on the act, not the fixture's counter.
    const int secondMonthKey =
        value(QStringLiteral("SELECT KOD_AKT_MONTH FROM AKT WHERE KOD = ?"), {int32_t(second)}).toInt();
    ASSERT_EQ(secondMonth, 2);
    const ItogToMonth to = GetItogToMonth(*work, smeta, secondMonthKey);
    // Up to month 2, the running total adds January's 10 and February's 2×10 = 20. March's act
    // lies after that month and is left out, and last holds February alone.
    EXPECT_EQ(to.total1.Summa, m(30));
    EXPECT_EQ(to.total2.Summa, m(30));
    EXPECT_EQ(to.last.Summa, m(20));
    EXPECT_EQ(GetAktItog(*work, first).Summa, m(10));
    EXPECT_EQ(GetItogAllToMonth(*work, smeta, WholeRazdel, secondMonthKey).total1.at(itogSmr).Mat, m(30));
}

TEST_F(MonthTotals, EstimateTotalsCountTheEstimateConsumption)
{
    heading(7);
    material(1, 10);
    const int line = rows->rab(smeta, {2, "Е1-1", "05", 2, 0});
    rows->res(line, {"000001", "0", 3, 4});
    work->execute(QStringLiteral("UPDATE AKT_RES SET RASHOD = 6 WHERE KOD_AKT_RAB = ?"), {int32_t(line)});
    work->commit();
    CountSmetaTotals(*work, smeta, {}, ui);
    CountSmetaTotals(*work, smeta, {}, ui);
    // Estimate totals use the estimate consumption: material 10 plus labour 6 × 4 = 24, which
    // makes 34. Counting twice does not double them.
    EXPECT_EQ(GetItogAktSmeta(*work, smeta, WholeRazdel, itogSmr).Summa, m(34));
    EXPECT_EQ(GetSmetaItogAll(*work, smeta, 7).at(itogSmr).Zp, m(24));
}

} // namespace
