/*
 * Tests the processing command, which classifies an estimate's loaded lines and resources against
 * the fixture's normative base and writes them to SM_SMETA and SM_RES. Each test follows the same
 * order: connect the base, create the estimate, load a workbook into it, then run
 * SmetaProcessingCommand. The tests check the classified rows, that repeated runs rebuild the rows
 * under new keys, that a failed run keeps the earlier result, and that an estimate with no loaded
 * lines still ends up processed.
 */
#include "ImportFixture.h"
#include "estimates/SmetaRows.h"

#include <gtest/gtest.h>

namespace {

// Codes that the normative base of the fixture tells apart, and some it does not know.
ParsedSmeta lookupSample()
{
    // The five items cover a rate code in Cyrillic, a material code in Cyrillic, a rate code in
    // lower-case Latin, a code the base lacks and an empty code. The first item's four resources
    // cover two digit codes the base knows, one digit code it lacks and one code that is not
    // digits.
    return sampleSmeta({
        sampleItem(1, "Е1-1", "по расценке, кириллица", 1, 10,
                   {sampleResource(1, "21950", "труд", 1, 1, 1), sampleResource(2, "030101", "кран", 1, 1, 1),
                    sampleResource(3, "999999", "нет в базе", 1, 1, 1), sampleResource(4, "С101", "не цифры", 1, 1, 1)}),
        sampleItem(2, "С101", "материал, кириллица", 1, 10, {}),
        sampleItem(3, "e2-1", "по расценке, латиница в малых буквах", 1, 10, {}),
        sampleItem(4, "Ц-404", "нет в базе", 1, 10, {}),
        sampleItem(5, "", "без шифра", 1, 10, {}),
    });
}

// Ordering by NUM keeps the tab-joined rows comparable with fixed lists; a NULL column comes back
// as "<null>".
const char *const kItems = "SELECT NUM, KODE, KODV, TIP, TIPBOOK FROM SM_SMETA WHERE KOD_SMETA = ? ORDER BY NUM";
// Resources carry no estimate key of their own, so they are reached through their item's KOD and
// sorted by item, then by resource number.
const char *const kResources = "SELECT R.NUM, R.KODR, R.KODV, R.TIP, R.TIPBOOK FROM SM_RES R "
                               "JOIN SM_SMETA S ON S.KOD = R.KOD_SM_SMETA WHERE S.KOD_SMETA = ? ORDER BY S.NUM, R.NUM";

} // namespace

TEST(SmetaProcessing, ClassifiesLinesByTheNormativeBase)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    ASSERT_TRUE(s.load(kod, s.workbook("lookup.xlsx", lookupSample(), SmetaLayout::Plain), SmetaLayout::Plain));
    // The load's own messages are dropped so that only processing's single message is compared.
    s.ui.messages.clear();
    // The command returns the status it reached, and the stored status must match it.
    EXPECT_EQ(SmetaProcessingCommand(s.context(), kod), SmetaStatus::Processed);
    EXPECT_EQ(s.ui.texts(), QStringList{"Обработка завершена."});
    EXPECT_EQ(s.status(kod), SmetaStatus::Processed);

    // Cyrillic Е is a rate, Cyrillic С a material; codes the base lacks keep what was loaded.
    EXPECT_EQ(s.rows(kItems, {kod}), (QStringList{"1\tЕ1-1\t05\tE\t1", "2\tС101\t13\tM\t3", "3\tE2-1\t06\tF\t2",
                                                  "4\tЦ-404\t00\t\t<null>", "5\t\t00\t\t<null>"}));
    // Digit codes are resources of the resource view; other codes are not looked up.
    EXPECT_EQ(s.rows(kResources, {kod}), (QStringList{"1\t021950\t00\tT\t4", "2\t030101\t37\tS\t5",
                                                      "3\t999999\t00\t\t<null>", "4\tС101\t00\t\t<null>"}));
    // Everything else is copied as loaded.
    EXPECT_EQ(s.rows("SELECT S.NUM, S.NAME, S.KODI, S.KOL, S.PRICE, S.SUMMA, S.KOD_RAZDEL - L.KOD_RAZDEL "
                     "FROM SM_SMETA S JOIN LOAD_SMETA L ON L.KOD_SMETA = S.KOD_SMETA AND L.NUM = S.NUM "
                     "WHERE S.KOD_SMETA = ? AND S.NUM = 1",
                     {kod}),
              QStringList{"1\tПО РАСЦЕНКЕ, КИРИЛЛИЦА\tМ3\t1\t10.00\t10.00\t0"});
    // The name is stored upper-cased, and the loaded code "21950" is found here as "021950",
    // padded to six digits.
    EXPECT_EQ(s.rows("SELECT NAME, KODI, NORMAR, RASHOD, PRICE, SUMMA, KODM FROM SM_RES WHERE KODR = '021950'"),
                     QStringList{"ТРУД\tТ\t1\t1\t1.00\t1.00\t<null>"});
}

// A code longer than its column, cut to "021950", would be classified as that resource.
TEST(SmetaProcessing, ResourceCodeCutWhenLoadedStaysUnclassified)
{
    // Flow: the sheet's first resource code is one character too long for the column.
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    const ParsedSmeta sheet = sampleSmeta({sampleItem(
        1, "Е1-1", "работа", 1, 10,
        {sampleResource(1, "0219501", "длинный шифр", 1, 1, 1), sampleResource(2, "021950", "труд", 1, 1, 1),
         sampleResource(3, "С1010101", "длинный, не цифры", 1, 1, 1)})});
    ASSERT_TRUE(s.load(kod, s.workbook("cut.xlsx", sheet, SmetaLayout::Plain), SmetaLayout::Plain));
    // When a code is cut at load, its last kept character is replaced by the mark, so "0219501" is
    // stored as "02195…" and never as "021950".
    EXPECT_EQ(s.rows("SELECT KODR FROM LOAD_RES ORDER BY NUM"), (QStringList{"02195…", "021950", "С1010…"}));
    // The cut code matches no resource and stays with "00" and no type, while the exact "021950"
    // next to it is still classified.
    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    EXPECT_EQ(s.rows(kResources, {kod}),
              (QStringList{"1\t02195…\t00\t\t<null>", "2\t021950\t00\tT\t4", "3\tС1010…\t00\t\t<null>"}));
}

TEST(SmetaProcessing, RepeatedRunsGiveTheSameLinesWithNewKeys)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    ASSERT_TRUE(s.load(kod, s.workbook("lookup.xlsx", lookupSample(), SmetaLayout::Plain), SmetaLayout::Plain));
    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    const QStringList items = s.rows(kItems, {kod});
    const QStringList resources = s.rows(kResources, {kod});
    // The keys of the first run's rows are kept so the second run can be checked for fresh keys.
    const QStringList itemKeys = s.rows("SELECT KOD FROM SM_SMETA");
    const QStringList resourceKeys = s.rows("SELECT KOD FROM SM_RES");

    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    EXPECT_EQ(s.rows(kItems, {kod}), items);
    EXPECT_EQ(s.rows(kResources, {kod}), resources);
    // The first item has four resources, so four joined pairs means each resource hangs off the
    // new key of its item.
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM SM_SMETA S JOIN SM_RES R ON R.KOD_SM_SMETA = S.KOD"), QStringList{"4"});
    // No old key survives, so a run deletes and inserts its rows rather than updating them.
    for (const QString &old : itemKeys)
        EXPECT_FALSE(s.rows("SELECT KOD FROM SM_SMETA").contains(old)) << old.toStdString();
    for (const QString &old : resourceKeys)
        EXPECT_FALSE(s.rows("SELECT KOD FROM SM_RES").contains(old)) << old.toStdString();
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM LOAD_SMETA"), QStringList{"5"}); // the loaded rows stay
}

TEST(SmetaProcessing, AFailureOfTheNormativeBaseLeavesTheProcessedEstimate)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    ASSERT_TRUE(s.load(kod, s.workbook("lookup.xlsx", lookupSample(), SmetaLayout::Plain), SmetaLayout::Plain));
    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    // The snapshot taken after the first successful run is the state a failed run must leave
    // untouched.
    const QStringList before = s.snapshot(kod);

    s.norm.DisConnectDB();
    s.ui.messages.clear();
    // With the base disconnected, the command returns an empty result and shows exactly one error
    // message.
    EXPECT_EQ(SmetaProcessingCommand(s.context(), kod), std::nullopt);
    ASSERT_EQ(s.ui.messages.size(), 1u);
    EXPECT_TRUE(s.ui.messages[0].text.startsWith("Нормативная база не подключена")) << s.ui.messages[0].text.toStdString();
    EXPECT_EQ(s.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_EQ(s.snapshot(kod), before);
}

TEST(SmetaProcessing, AnEstimateWithoutLoadedLinesBecomesProcessedAndEmpty)
{
    ImportStore s; // no normative base is needed when nothing is looked up
    const int kod = s.newSmeta("Пустая");
    // Nothing is looked up when there are no lines, so the run succeeds without a base and writes
    // no rows.
    EXPECT_EQ(SmetaProcessingCommand(s.context(), kod), SmetaStatus::Processed);
    EXPECT_EQ(s.status(kod), SmetaStatus::Processed);
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM SM_SMETA"), QStringList{"0"});
}
