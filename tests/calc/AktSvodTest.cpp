/*
 * Checks the consolidated table that build() makes from the fixture's estimate line, its resources
 * and the acts done per month. Each test adds months with rows->month and acts with rows->akt,
 * records done volumes with done, then reads row numbering, per-month volumes and sums,
 * differences against the estimate, footers and column titles.
 */
#include "SvodFixture.h"

namespace {

using AktSvodTest = SvodFixture;

TEST_F(AktSvodTest, LineWithItsResourcesAndFooters)
{
    // Four units are done in the fixture's March act; the DIF_KOL of −6 below puts the estimate
    // volume at 10.
    done(akt, 4);
    const AktSvod svod = build();

    ASSERT_EQ(svod.months.size(), 1u);
    EXPECT_EQ(svod.months[0].stAkt, QStringLiteral("МАРТ"));
    EXPECT_EQ(svod.months[0].stSumma, QStringLiteral("SUMMA_1"));
    ASSERT_EQ(svod.rows.size(), 4u);
    // The line keeps its number and each resource gets a suffix after a dot; only rows after the
    // first are flagged as resources.
    const QStringList nums{"12", "12.1", "12.2", "12.3"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(svod.rows[i].NUM, nums[qsizetype(i)]);
        EXPECT_EQ(svod.rows[i].isResource, i > 0);
    }
    EXPECT_EQ(svod.rows[0].KOD, line);
    EXPECT_EQ(svod.rows[1].KOD, res[0]);
    EXPECT_EQ(svod.rows[1].KODE, QStringLiteral("021951"));
    EXPECT_DOUBLE_EQ(svod.rows[0].months[0].KOL, 4);
    EXPECT_EQ(svod.rows[0].months[0].SUMMA, Money::fromUnits(400 * Money::UnitsPerOne));
    EXPECT_DOUBLE_EQ(svod.rows[0].DIF_KOL, -6);
    EXPECT_DOUBLE_EQ(svod.rows[3].months[0].KOL, 3);
    EXPECT_EQ(svod.rows[3].months[0].SUMMA, Money::fromUnits(30 * Money::UnitsPerOne));

    // The month's footer adds the line and its resources; the estimate's footers the line alone.
    EXPECT_EQ(svod.monthTotals[0], Money::fromUnits((400 + 10 + 20 + 30) * Money::UnitsPerOne));
    // The estimate footer counts the line alone, so the difference footer is the done total minus
    // the line's estimate sum.
    EXPECT_EQ(svod.totalSumma, svod.rows[0].SUMMA);
    EXPECT_EQ(svod.totalItogSumma, Money::fromUnits(400 * Money::UnitsPerOne));
    EXPECT_EQ(svod.totalDifSumma, svod.totalItogSumma - svod.totalSumma);
    // The single estimate gets one progress step, which is also ended.
    EXPECT_EQ(ui.progressMaximum, 1);
    EXPECT_EQ(ui.progressEnds, 1);
}

TEST_F(AktSvodTest, VolumeBeyondTheEstimateGivesAPositiveDifference)
{
    const int april = rows->month(2010, 4);
    const int second = rows->akt(smeta, april);
    done(akt, 6.1);
    done(second, 4.2);
    const SvodRow row = build().rows.front();
    // 6.1 in March plus 4.2 in April is 10.3, which is 0.3 above the estimate's 10, so the money
    // difference is positive too.
    EXPECT_DOUBLE_EQ(row.ITOG_KOL, 10.3);
    EXPECT_DOUBLE_EQ(row.DIF_KOL, 0.3);
    EXPECT_GT(row.DIF_SUMMA, Money());
}

TEST_F(AktSvodTest, ExactlyDoneVolumeHasNoDifference)
{
    const int second = rows->akt(smeta, rows->month(2010, 4));
    // 0.1 + 0.2 is not exactly 0.3 in double, so the parts carry binary rounding error, yet the
    // difference must come out exactly 0.
    done(akt, 0.1 + 0.2);
    done(second, 10 - 0.3);
    EXPECT_EQ(build().rows.front().DIF_KOL, 0);
}

TEST_F(AktSvodTest, TwoJanuariesOfDifferentYearsShowTheirOwnVolumes)
{
    const int january2010 = rows->month(2010, 1);
    const int january2011 = rows->month(2011, 1);
    done(rows->akt(smeta, january2010), 3);
    done(rows->akt(smeta, january2011), 5);
    const AktSvod svod = build();
    // March from the fixture and the two Januaries make three months; the Januaries have equal
    // titles and are told apart only by column index.
    ASSERT_EQ(svod.months.size(), 3u);
    EXPECT_EQ(svod.months[1].stAkt, QStringLiteral("ЯНВАРЬ"));
    EXPECT_EQ(svod.months[2].stAkt, QStringLiteral("ЯНВАРЬ"));
    EXPECT_DOUBLE_EQ(svod.rows[0].months[0].KOL, 0);
    EXPECT_DOUBLE_EQ(svod.rows[0].months[1].KOL, 3);
    EXPECT_DOUBLE_EQ(svod.rows[0].months[2].KOL, 5);
    EXPECT_DOUBLE_EQ(svod.rows[0].ITOG_KOL, 8);
}

TEST_F(AktSvodTest, EveryMonthOfTheProjectHasItsColumns)
{
    // Fourteen months from January 2011 to February 2012, plus the fixture's March, make the 15
    // expected.
    for (int m = 0; m < 14; ++m)
        rows->month(2011 + m / 12, m % 12 + 1);
    const AktSvod svod = build(false);
    EXPECT_EQ(svod.months.size(), 15u);
    EXPECT_TRUE(svod.rows.empty());
    const QStringList titles = SvodColumnTitles(svod);
    // 9 leading titles, 3 per month for 15 months and 4 closing ones make 58; index 9 is the first
    // month's first column.
    EXPECT_EQ(titles.size(), 9 + 3 * 15 + 4);
    EXPECT_EQ(titles[9], QStringLiteral("МАРТ| Кол "));
    EXPECT_EQ(titles.last(), QStringLiteral("Разница | Сумма "));
}

} // namespace
