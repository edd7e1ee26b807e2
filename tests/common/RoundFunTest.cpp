/*
 * Checks the rounding helpers and the text they produce. RoundHalfUp rounds a double half away
 * from zero, and RoundMoney keeps two decimals and reports them as units of ten-thousandths.
 * KolToText prints a quantity with the regional decimal separator and never uses an exponent.
 * RoundKol rounds to six decimals. The last test stores RoundKol's result in a NUMERIC(18,6)
 * column through a real database connection, once as a number and once as KolToText's text, and
 * both must hold the same millionths.
 */
#include "ScopedRegionalFormat.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase
{
    double x;
    int decimals;
    double expected;
};

struct KolCase
{
    double x;
    int64_t storedMillionths;
};

// Each x is paired with the unscaled value the NUMERIC(18,6) column should hold. 0.1234567 rounds
// to 0.123457, stored as 123457. -0.00000051 rounds away from zero to -0.000001, stored as -1.
// -0.4999994 rounds to -0.499999.
const KolCase kolCases[] = {
    {0.1234567, 123457},
    {2.0000004, 2000000},
    {-0.00000051, -1},
    {0.0, 0},
    {-0.4999994, -499999},
    {1234567.8912345, 1234567891235},
};

} // namespace

TEST(RoundFun, RoundHalfUpGoesAwayFromZeroOnTheBinaryValue)
{
    // A negative decimals count rounds to tens, so 155 becomes 160. 20.005 has no exact binary
    // form, which is why it rounds down.
    const RoundCase cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {20.005, 2, 20.0}, // held just below the half
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {0.0000005, 6, 0.000001},
        {1234.5678, 2, 1234.57},
        {155.0, -1, 160.0},
    };
    for (const RoundCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.decimals);
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.decimals), c.expected);
    }
}

TEST(RoundFun, RoundMoneyKeepsTwoDecimals)
{
    // units() counts ten-thousandths: 0.125 rounds to 0.13, which is 1300.
    EXPECT_EQ(RoundMoney(0.125).units(), 1300);
    EXPECT_EQ(RoundMoney(-0.125).units(), -1300);
    EXPECT_EQ(RoundMoney(20.005).units(), 200000);
    // 2.0 * 1000.40 / 100 is about 20.008, which rounds to 20.01, or 200100 units.
    EXPECT_EQ(RoundMoney(2.0 * 1000.40 / 100).units(), 200100);
    EXPECT_EQ(RoundMoney(123456789.987).units(), 1234567899900);
}

TEST(RoundFun, KolToTextAvoidsTheExponent)
{
    // KolToText takes its decimal separator from the regional format in force for this scope.
    ScopedRegionalFormat comma(u',');
    // No case uses an exponent, not even 1E20. Small values such as 0.00001 are written with six
    // fixed decimals. 1E-7 and -1E-7 both round to zero and show no minus sign.
    const std::pair<double, QString> cases[] = {
        {0.5, "0,5"},
        {2.0, "2"},
        {0.123457, "0,123457"},
        {1234.5, "1234,5"},
        {-0.000001, "-0,000001"},
        {0.00001, "0,000010"},
        {1E-7, "0,000000"},
        {-1E-7, "0,000000"},
        {1E20, "100000000000000000000,000000"},
    };
    for (const auto &[x, expected] : cases)
        EXPECT_EQ(KolToText(x), expected) << x;

    // point is constructed after comma, and the checks below expect '.', so the later scope is the
    // one in force.
    ScopedRegionalFormat point(u'.');
    EXPECT_EQ(KolToText(0.5), "0.5");
    EXPECT_EQ(KolToText(1E-7), "0.000000");
}

// The quantity column receives exactly the six-decimal rounding, whether the
// value is handed over as a number or as its text.
TEST(RoundFun, RoundKolIsWhatAQuantityColumnStores)
{
    TempFolder dir;
    auto c = db::Connection::create({dir.file("K.FDB")});
    c->execute("CREATE TABLE Q (N INTEGER, KOL NUMERIC(18,6), KOL_TEXT NUMERIC(18,6))");
    // The new table is committed before the insert statement is prepared against it.
    c->commit();
    // KolToText's output is passed to the KOL_TEXT column, so it must use the separator the server
    // reads.
    ScopedRegionalFormat point(u'.'); // the server reads numbers written with a point
    db::Statement insert = c->prepare("INSERT INTO Q VALUES (?, ?, ?)");
    for (int i = 0; i < int(std::size(kolCases)); ++i) {
        const double r = RoundKol(kolCases[i].x);
        // Each row gets the rounded double in KOL and its text in KOL_TEXT, so both ways of
        // handing over a quantity are compared.
        insert.execute({int32_t(i), r, KolToText(r)});
    }
    db::Cursor rows = c->query("SELECT N, KOL, KOL_TEXT FROM Q ORDER BY N");
    for (const KolCase &k : kolCases) {
        SCOPED_TRACE(testing::Message() << k.x);
        ASSERT_TRUE(rows.next());
        // unscaled is the stored value in millionths, the scale of NUMERIC(18,6).
        EXPECT_EQ(rows.toDecimal("KOL").unscaled, k.storedMillionths);
        EXPECT_EQ(rows.toDecimal("KOL_TEXT").unscaled, k.storedMillionths);
    }
}
