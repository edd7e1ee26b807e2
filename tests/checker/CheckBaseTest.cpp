/*
 * Tests CheckWithBase, which walks the estimate's rate and resource lines against a norm base. It
 * returns one comparison row per checked line, plus rows for base resources the estimate lacks.
 * Each row carries the estimate code, the base code and name, a found status KOD_OK and a norm
 * status KOD_NORM, and CheckInfoText turns a row into the message shown. Before every test, the
 * fixture writes and connects the base with a comma decimal separator and collects messages in a
 * scripted interaction.
 */
#include "CheckBaseFixture.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "checker/CheckBase.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <cmath>
#include <iomanip>
#include <gtest/gtest.h>

namespace verdix {

namespace {

class CheckBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NormBaseWriter::write(folder.path(), checkerNormBase());
        ASSERT_EQ(base.ConnectDB(folder.path(), TfmDMBaseNorm::Units::Open), QString());
    }

    CheckBaseTable check(const CheckMathTable &lines) { return CheckWithBase(lines, base, ui); }

    ScopedRegionalFormat comma{u','};
    TempFolder folder;
    TfmDMBaseNorm base;
    ScriptedInteraction ui;
};

// Packs the estimate code, base code, KOD_OK and KOD_NORM into one text, such as
// "Е01-01-005|E1-1-5|1|1", so that one comparison checks all four.
QString summary(const CheckBaseRow &r)
{
    return QStringLiteral("%1|%2|%3|%4").arg(r.KODE, r.BASE_KODE).arg(r.KOD_OK).arg(r.KOD_NORM);
}

} // namespace

TEST_F(CheckBaseTest, WalksARateWithFoundMissingAndOmittedResources)
{
    const CheckMathTable lines = {
        rateLine(QStringLiteral("1"), QStringLiteral("Е01-01-005"), 10),
        resourceLine(QStringLiteral("1.1"), QStringLiteral("21950"), 1.5, 15),
        resourceLine(QStringLiteral("1.2"), QStringLiteral("021700"), 3, 30),
    };
    const CheckBaseTable rows = check(lines);
    ASSERT_EQ(rows.size(), 4u);
    // The estimate's Е01-01-005 is found as base rate E1-1-5, with both statuses 1.
    EXPECT_EQ(summary(rows[0]), QStringLiteral("Е01-01-005|E1-1-5|1|1"));
    EXPECT_EQ(rows[0].BASE_NAME, QStringLiteral("Бетонирование фундаментов"));
    EXPECT_EQ(rows[0].BASE_GAUGE_NAME, QStringLiteral("м3"));
    EXPECT_EQ(rows[0].BASE_NORMA_R, 10);
    EXPECT_EQ(rows[0].BASE_RASHOD, 0);

    EXPECT_EQ(summary(rows[1]), QStringLiteral("21950|021950|1|1"));
    EXPECT_EQ(rows[1].BASE_NAME, QStringLiteral("Бетон"));
    EXPECT_EQ(rows[1].BASE_RASHOD, 15);
    EXPECT_EQ(rows[1].mathRow, 1);

    // 021700 is not in the base rate: it gets KOD_OK 3 and dashes for its base names.
    EXPECT_EQ(summary(rows[2]), QStringLiteral("021700|021700|3|0"));
    EXPECT_EQ(rows[2].BASE_NAME, QStringLiteral("-"));
    EXPECT_EQ(rows[2].BASE_GAUGE_NAME, QStringLiteral("-"));
    EXPECT_EQ(CheckInfoText(rows[2]), QStringLiteral("Ресурс не найден в расценке из нормативной базе."));

    // The base's 021951, which the estimate lacks, is appended with KOD_OK 4 and no estimate side.
    EXPECT_EQ(summary(rows[3]), QStringLiteral("|021951|4|1"));
    EXPECT_FALSE(rows[3].hasEstimateSide());
    EXPECT_EQ(rows[3].TIP, QStringLiteral("2"));
    EXPECT_EQ(rows[3].BASE_RASHOD, 20);
    EXPECT_EQ(rows[3].BASE_GAUGE_NAME, QStringLiteral("т"));
    EXPECT_EQ(CheckInfoText(rows[3]), QStringLiteral("Ресурс не использется в расценке из сметы."));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CheckBaseTest, DifferentNormShowsTheRatio)
{
    const CheckBaseTable rows = check({rateLine(QStringLiteral("1"), QStringLiteral("E1-1-5"), 1),
                                       resourceLine(QStringLiteral("1.1"), QStringLiteral("021950"), 1.6, 1.6),
                                       resourceLine(QStringLiteral("1.2"), QStringLiteral("021951"), 2, 2)});
    ASSERT_EQ(rows.size(), 3u);
    // 1.6 against the base's 1.5 differs, and the ratio 1.6/1.5 is printed with the comma
    // separator.
    EXPECT_EQ(rows[1].KOD_NORM, CheckBaseRow::NormDiffers);
    EXPECT_EQ(CheckInfoText(rows[1]), QStringLiteral("Разница в норме расхода.\nКоэффицииент К=1,06666666666667"));
    EXPECT_EQ(CheckInfoText(rows[2]), QStringLiteral("Ок."));

    CheckBaseRow zeroBase = rows[1];
    zeroBase.BASE_NORMA_R = 0;
    // A zero base norm gives a division-by-zero text instead of a ratio.
    EXPECT_EQ(CheckInfoText(zeroBase), QStringLiteral("Разница в норме расхода.\nДеление на ноль."));
}

TEST_F(CheckBaseTest, NormsAreComparedAsTheyAreShown)
{
    // A norm a step of binary noise away from the base's 1,5 (as a norm computed by a
    // program often is) shows as 1,5 on the screen and in the workbook: no difference to
    // report. One in the millionths is a difference.
    const struct
    {
        double norm;
        int expected;
    } cases[] = {{1.5, CheckBaseRow::NormEqual},
                 {std::nextafter(1.5, 2.0), CheckBaseRow::NormEqual},
                 {std::nextafter(1.5, 0.0), CheckBaseRow::NormEqual},
                 {1.500001, CheckBaseRow::NormDiffers},
                 {1.49, CheckBaseRow::NormDiffers}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.norm);
        const CheckBaseTable rows = check({rateLine(QStringLiteral("1"), QStringLiteral("E1-1-5"), 1),
                                           resourceLine(QStringLiteral("1.1"), QStringLiteral("021950"), c.norm, c.norm)});
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1].KOD_NORM, c.expected);
    }
}

TEST_F(CheckBaseTest, MissingRateEmptyCodeAndMaterials)
{
    const CheckBaseTable rows = check({
        rateLine(QStringLiteral("1"), QStringLiteral("Е1-1-9"), 2),
        resourceLine(QStringLiteral("1.1"), QStringLiteral("021950"), 1.5, 3),
        rateLine(QStringLiteral("2"), QString(), 1),
        resourceLine(QStringLiteral("2.1"), QStringLiteral("021950"), 1.5, 1.5),
        rateLine(QStringLiteral("3"), QStringLiteral("C310-1-1"), 4),
        resourceLine(QStringLiteral("3.1"), QStringLiteral("021950"), 1, 4),
        rateLine(QStringLiteral("4"), QStringLiteral("C310-9-9"), 1),
    });
    // Only the four rate lines get rows; the resources under a missing rate, an empty code or a
    // C310 code add none.
    ASSERT_EQ(rows.size(), 4u);
    // A rate that is not in the base gets KOD_OK 2, while the empty code leaves every status at 0.
    EXPECT_EQ(summary(rows[0]), QStringLiteral("Е1-1-9||2|0"));
    EXPECT_EQ(CheckInfoText(rows[0]), QStringLiteral("Не найдена в нормативной базе."));
    EXPECT_EQ(summary(rows[1]), QStringLiteral("||0|0"));
    EXPECT_EQ(rows[1].NUM, QStringLiteral("2"));
    EXPECT_EQ(CheckInfoText(rows[1]), QString());
    // The C310 code is found, and the row takes the base name Бетон.
    EXPECT_EQ(summary(rows[2]), QStringLiteral("C310-1-1|C310-1-1|1|1"));
    EXPECT_EQ(rows[2].BASE_NAME, QStringLiteral("Бетон"));
    EXPECT_EQ(rows[2].BASE_NORMA_R, 4);
    EXPECT_EQ(summary(rows[3]), QStringLiteral("C310-9-9||2|0"));
}

TEST_F(CheckBaseTest, BadCodeIsToldAndTheWalkGoesOn)
{
    const CheckBaseTable rows = check({
        rateLine(QStringLiteral("1"), QStringLiteral("Е1-а-5"), 2),
        resourceLine(QStringLiteral("1.1"), QStringLiteral("021950"), 1.5, 3),
        rateLine(QStringLiteral("2"), QStringLiteral("E1-1-5"), 1),
    });
    // The malformed code raises one error message, yet the walk goes on to rate 2.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Ошибка в позиции Е1-а-5"));
    EXPECT_EQ(ui.messages[0].icon, UserInteraction::Icon::Error);
    ASSERT_EQ(rows.size(), 4u); // the bad rate's own row, then rate 2 with its two base resources
    EXPECT_EQ(summary(rows[0]), QStringLiteral("Е1-а-5||0|0"));
    EXPECT_EQ(rows[1].NUM, QStringLiteral("2"));
    EXPECT_EQ(rows[1].KOD_OK, CheckBaseRow::Found);
}

TEST_F(CheckBaseTest, NeedsAConnectedBase)
{
    base.DisConnectDB();
    // With the base disconnected, the check throws NormBaseError instead of returning rows.
    EXPECT_THROW(check({rateLine(QStringLiteral("1"), QStringLiteral("E1-1-5"), 1)}), NormBaseError);
}

} // namespace verdix
