/*
 * Tests FillM29, which fills the M29_1 table for one estimate from the monthly fixture's work
 * rows, resources and act volumes. Each test builds rows through the fixture, runs the fill and
 * reads columns back through the m29 helper, where a NULL reads as "<null>".
 */
#include "MonthFixture.h"
#include "calc/M29Fill.h"

namespace {

class M29FillTest : public MonthFixture
{
protected:
    // Returns the given columns of M29_1 as one string per row, ordered by KOD.
    QStringList m29(const QString &columns)
    {
        return rowsOf(*work, QStringLiteral("SELECT %1 FROM M29_1 ORDER BY KOD").arg(columns));
    }
};

TEST_F(M29FillTest, MonthColumnsAndMaterialRows)
{
    const int line = rows->rab(smeta, {7, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 100});
    rows->res(line, {QStringLiteral("021950"), QStringLiteral("10"), 0.5, 10, {}}); // class 3
    rows->res(line, {QStringLiteral("030101"), QStringLiteral("37"), 0.2, 10, {}}); // class 2
    rows->res(line, {QStringLiteral("021951"), QStringLiteral("10"), 0.3, 10, {}}); // class 3
    const int march = rows->akt(smeta, rows->month(2010, 3));
    const int april = rows->akt(smeta, rows->month(2010, 4));
    rows->volume(march, line, 2);
    rows->volume(april, line, 3);

    // Only the two class-3 resources become material rows, so the fill gives three rows in all;
    // the class-2 resource is left out.
    const M29FillResult result = FillM29(*work, smeta);
    EXPECT_EQ(result.yearCode, 2010);
    EXPECT_EQ(result.rows, 3);
    // The material rows are numbered after their work line, 7.1 and 7.2, and only they carry a
    // resource code.
    EXPECT_EQ(m29(QStringLiteral("KOD_STROKA")), (QStringList{"7", "7.1", "7.2"}));
    EXPECT_EQ(m29(QStringLiteral("KOD_RASHOD")), (QStringList{"<null>", "021950", "021951"}));
    // Each volume lands in its own month's column: March's 2 in M3 and April's 3 in M4, while the
    // other months stay NULL.
    EXPECT_EQ(m29(QStringLiteral("KOL_RABOT_M3")).first().toDouble(), 2);
    EXPECT_EQ(m29(QStringLiteral("KOL_RABOT_M4")).first().toDouble(), 3);
    for (int m : {1, 2, 5, 12})
        EXPECT_EQ(m29(QStringLiteral("KOL_RABOT_M%1").arg(m)).first(), QStringLiteral("<null>")) << m;
    const QStringList kolRabot = m29(QStringLiteral("KOL_RABOT"));
    EXPECT_EQ(kolRabot[0], QStringLiteral("<null>"));
    EXPECT_EQ(kolRabot[1].toDouble(), 10);
    EXPECT_EQ(m29(QStringLiteral("NORMA_RASHOD")).first().toDouble(), 10);
}

TEST_F(M29FillTest, MonthsComeFromTheYearOfTheLatestMonth)
{
    const int line = rows->rab(smeta, {1, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 100});
    const int old = rows->akt(smeta, rows->month(2010, 3));
    const int recent = rows->akt(smeta, rows->month(2011, 1));
    rows->volume(old, line, 2);
    rows->volume(recent, line, 5);
    // The year is taken from the latest month, 2011, so January's 5 is written and March 2010's 2
    // is dropped.
    EXPECT_EQ(FillM29(*work, smeta).yearCode, 2011);
    EXPECT_EQ(m29(QStringLiteral("KOL_RABOT_M1")).first().toDouble(), 5);
    EXPECT_EQ(m29(QStringLiteral("KOL_RABOT_M3")).first(), QStringLiteral("<null>"));
}

TEST_F(M29FillTest, AnotherEstimatesRowsAreRemoved)
{
    rows->rab(smeta, {1, QStringLiteral("E1-1-1"), QStringLiteral("05"), 1, 1});
    const int other = rows->smeta(QStringLiteral("2"));
    rows->rab(other, {1, QStringLiteral("E1-1-2"), QStringLiteral("05"), 1, 1});
    rows->rab(other, {2, QStringLiteral("E1-1-3"), QStringLiteral("05"), 1, 1});
    // Filling for one estimate clears the rows of any other, so the second estimate's two rows
    // give way to the first estimate's single row.
    FillM29(*work, other);
    EXPECT_EQ(m29(QStringLiteral("KOD_AKT_SMETA")), (QStringList{QString::number(other), QString::number(other)}));
    FillM29(*work, smeta);
    EXPECT_EQ(m29(QStringLiteral("KOD_AKT_SMETA")), QStringList{QString::number(smeta)});
    // The estimate has no acts, so its year code is 0.
    EXPECT_EQ(FillM29(*work, smeta).yearCode, 0);
}

} // namespace
