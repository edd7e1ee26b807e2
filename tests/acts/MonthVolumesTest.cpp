/*
 * Tests the volume commands on an act's estimate lines, using MonthFixture for the work
 * connection, a builder of lines, months and acts, a scripted ui and helpers that read an act's
 * volume. A line's remaining volume is its estimate volume less what earlier acts recorded. The
 * copy, remainder and percent commands write into one act's NAKOP_RAB rows.
 */
#include "MonthFixture.h"
#include "ScopedRegionalFormat.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "calc/MonthError.h"

namespace {

class MonthVolumes : public MonthFixture
{
protected:
    // A line of estimate volume 100 with 30 and 25 recorded in the two months before the third.
    void threeMonths()
    {
        line = rows->rab(smeta, {1, "Е1-1", "05", 100, 50});
        for (int m = 1; m <= 3; ++m)
            akts.push_back(rows->akt(smeta, rows->month(2010, m)));
        // The third act stays at volume 0.
        rows->volume(akts[0], line, 30);
        rows->volume(akts[1], line, 25);
    }
    int statusOf(int akt)
    {
        // The accumulation row is found by the act and the estimate line together.
        return value(QStringLiteral("SELECT STATUS FROM NAKOP_RAB WHERE KOD_AKT = ? AND KOD_AKT_RAB = ?"),
                     {int32_t(akt), int32_t(line)})
            .toInt();
    }

    int line = 0;
    std::vector<int> akts;
};

TEST_F(MonthVolumes, RemainingVolumeIsTheEstimateLessTheEarlierActs)
{
    threeMonths();
    const std::vector<AktLine> lines = ReadAktLines(*work, akts[2]);
    ASSERT_EQ(lines.size(), 1u);
    // 100 − 30 − 25 = 45.
    EXPECT_DOUBLE_EQ(lines[0].KolOstatok, 45);
    EXPECT_EQ(lines[0].row.KodE, "Е1-1");
    EXPECT_EQ(lines[0].Mat_Tip_Name, "РАБОТА");
    // With true, the given act's own volume counts too, so both calls give 30 + 25 = 55.
    EXPECT_DOUBLE_EQ(GetKolBefore(*work, line, akts[2], false), 55);
    EXPECT_DOUBLE_EQ(GetKolBefore(*work, line, akts[1], true), 55);
    EXPECT_DOUBLE_EQ(GetKolAll(*work, line), 55);
    // The second month offers what the first left.
    EXPECT_DOUBLE_EQ(ReadAktLines(*work, akts[1])[0].KolOstatok, 70);
}

TEST_F(MonthVolumes, F6CopiesTheRemainingVolumeAndF5TheEstimateVolume)
{
    threeMonths();
    CopyRemainingVolume(*work, akts[2], 1);
    EXPECT_DOUBLE_EQ(kolOf(akts[2], line), 45);
    // Copying a volume marks the row with status 1.
    EXPECT_EQ(statusOf(akts[2]), 1);
    CopyEstimateVolume(*work, akts[2], 1);
    EXPECT_DOUBLE_EQ(kolOf(akts[2], line), 100);
    // The line's fifth field, 50, acts as the price: 100 × 50 = 5000.00.
    EXPECT_EQ(value(QStringLiteral("SELECT SUMMA FROM NAKOP_RAB WHERE KOD_AKT = ?"), {int32_t(akts[2])}), "5000.00");
}

TEST_F(MonthVolumes, RemainingVolumesSetTwiceGiveTheRemainderThenZero)
{
    threeMonths();
    ui.answer(UserInteraction::Button::Yes);
    EXPECT_EQ(SetRemainingVolumes(*work, akts[2], ui), 1);
    EXPECT_DOUBLE_EQ(kolOf(akts[2], line), 45);
    ui.answer(UserInteraction::Button::Yes);
    // The second run counts the first run's 45 as well, so 100 − 30 − 25 − 45 = 0.
    SetRemainingVolumes(*work, akts[2], ui);
    EXPECT_DOUBLE_EQ(kolOf(akts[2], line), 0);
    ui.answer(UserInteraction::Button::No);
    // With No, the command returns no count and leaves the volumes as they are.
    EXPECT_EQ(SetRemainingVolumes(*work, akts[2], ui), std::nullopt);
    EXPECT_EQ(ui.texts().first(), "Проставить остаточные объемы?");
}

TEST_F(MonthVolumes, PercentOfTheEstimateVolumeIsRoundedToSixDecimals)
{
    ScopedRegionalFormat comma(u',');
    const int eight = rows->rab(smeta, {1, "Е1-1", "05", 8, 10});
    const int third = rows->rab(smeta, {2, "Е1-2", "05", 0.3333333, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    // 8 × 12.5% = 1, and 0.3333333 × 12.5% = 0.0416666625, stored as 0.041667.
    EXPECT_EQ(SetPercentVolumes(*work, akt, QStringLiteral("12,5"), std::nullopt, ui), 2);
    EXPECT_DOUBLE_EQ(kolOf(akt, eight), 1);
    EXPECT_DOUBLE_EQ(kolOf(akt, third), 0.041667);
}

TEST_F(MonthVolumes, PercentTextThatIsNoNumberChangesNothing)
{
    ScopedRegionalFormat comma(u',');
    const int eight = rows->rab(smeta, {1, "Е1-1", "05", 8, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    // With two separators, the text is no number under a comma locale.
    EXPECT_THROW(SetPercentVolumes(*work, akt, QStringLiteral("1,2,5"), std::nullopt, ui), MonthError);
    EXPECT_DOUBLE_EQ(kolOf(akt, eight), 0);
}

TEST_F(MonthVolumes, SelectivePercentTouchesTheNumberedRange)
{
    // An unnumbered line comes first, before the six numbered ones.
    std::vector<int> lines{rows->rab(smeta, {0, "", "", 0, 0, "Z", 7})};
    for (int n = 1; n <= 6; ++n)
        lines.push_back(rows->rab(smeta, {n, QStringLiteral("Е1-%1").arg(n), "05", 10, 10}));
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    // A reversed range selects nothing.
    EXPECT_EQ(SetPercentVolumes(*work, akt, QStringLiteral("50"), PercentRange{5, 3}, ui), 0);
    EXPECT_EQ(SetPercentVolumes(*work, akt, QStringLiteral("50"), PercentRange{3, 5}, ui), 3);
    QStringList kols;
    for (int l : lines)
        kols << QString::number(kolOf(akt, l));
    EXPECT_EQ(kols.join(u' '), "0 0 0 5 5 5 0");
}

TEST_F(MonthVolumes, MissingKeysAreToldInRussian)
{
    rows->rab(smeta, {1, "Е1-1", "05", 8, 10});
    const int akt = rows->akt(smeta, rows->month(2010, 1));
    try {
        // Number 9 matches no line of the act.
        SetAktVolume(*work, akt, 9, 1);
        FAIL();
    } catch (const MonthError &e) {
        EXPECT_EQ(e.message(), "В акте нет работы с номером 9");
    }
    // Act 999 does not exist.
    EXPECT_THROW(ReadAktLines(*work, 999), MonthError);
}

} // namespace
