/*
 * Tests loading an estimate from an xlsx workbook and processing it. The store fixture used here
 * writes sample workbooks, scripts the user's answers and the preview, and snapshots an estimate's
 * rows for comparison. A load stores items in LOAD_SMETA and resources in LOAD_RES in capitals,
 * adds a section in SM_RAZDEL, and for the prepared layout adds totals in ITOG_SMETA; then it sets
 * the estimate's status. An estimate that already holds data is overwritten only when the user
 * answers Yes. Cancelling anywhere, a bad sheet, a missing file or a database error all leave the
 * rows and the status as they were.
 */
#include "ImportFixture.h"
#include "ScopedRegionalFormat.h"
#include "estimates/SmetaCommands.h"
#include "estimates/SmetaRows.h"
#include "XlsxFixtureWriters.h"
#include "common/db/Statement.h"

#include <gtest/gtest.h>

namespace {

// The texts of the success message, the read failure shown after any cancellation, and the
// overwrite question.
const QString kLoaded = QStringLiteral("Данные успешно прочитаны.");
const QString kReadError = QStringLiteral("Ошибка чтения.");
const QString kOverwrite = QStringLiteral("Смета уже содержит данные,. Перезаписать?");

// Two items in small letters: a code with a remark after "#", a resource code of
// five digits, and a code cell of two lines.
ParsedSmeta plainSample()
{
    return sampleSmeta({sampleItem(1, "е1-1", "разработка грунта", 12.5, 100.25,
                                   {sampleResource(1, "21950", "затраты труда рабочих", 0.5, 6.25, 10),
                                    sampleResource(2, "с101-1#цемент м400", "цемент", 0.1, 1.25, 800.5)}),
                        sampleItem(2, "С101\nпримечание к шифру", "Бетон", 2, 500, {})});
}

ParsedSmeta secondSample()
{
    // One item with one resource, different from plainSample so that an overwrite can be seen.
    return sampleSmeta({sampleItem(1, "E2-1", "кладка", 3, 7, {sampleResource(1, "030101", "кран", 1, 3, 2)})});
}

} // namespace

TEST(SmetaLoad, PlainSheetIsStoredInCapitalsWithKodV00AndStatusLoaded)
{
    // Numbers are read and written with a decimal comma for the whole test.
    ScopedRegionalFormat comma(u',');
    ImportStore s;
    const int kod = s.newSmeta("Смета на земляные работы");
    EXPECT_EQ(s.load(kod, s.workbook("plain.xlsx", plainSample(), SmetaLayout::Plain), SmetaLayout::Plain),
              SmetaStatus::Loaded);
    EXPECT_EQ(s.ui.texts(), QStringList{kLoaded}); // no question for an empty estimate
    EXPECT_EQ(s.preview.shown, 1);
    EXPECT_EQ(s.status(kod), SmetaStatus::Loaded);

    // One section, numbered 01 and named after the estimate.
    EXPECT_EQ(s.rows("SELECT NUM, NAME FROM SM_RAZDEL WHERE KOD_SMETA = ?", {kod}),
              QStringList{"01\tСмета на земляные работы"});
    // Codes and names are stored in capitals, with the remark after # and the second line of the
    // code cell dropped, and KODV set to 00. The amount matches quantity times price at two
    // places: 12.5 × 100.25 = 1253.125, stored as 1253.13.
    EXPECT_EQ(s.rows("SELECT NUM, KODE, TIP, KODV, NAME, KODI, KOL, PRICE, SUMMA FROM LOAD_SMETA "
                     "WHERE KOD_SMETA = ? ORDER BY NUM",
                     {kod}),
              (QStringList{"1\tЕ1-1\t\t00\tРАЗРАБОТКА ГРУНТА\tМ3\t12.500000\t100.25\t1253.13",
                           "2\tС101\t\t00\tБЕТОН\tМ3\t2.000000\t500.00\t1000.00"}));
    // The five-digit resource code becomes 021950. For cement, 1.25 × 800.5 = 1000.625, stored as
    // 1000.63.
    EXPECT_EQ(s.rows("SELECT R.NUM, R.KODR, R.TIP, R.KODV, R.NAME, R.KODI, R.NORMAR, R.RASHOD, R.PRICE, R.SUMMA "
                     "FROM LOAD_RES R JOIN LOAD_SMETA S ON S.KOD = R.KOD_LOAD_SMETA WHERE S.KOD_SMETA = ? "
                     "ORDER BY S.NUM, R.NUM",
                     {kod}),
              (QStringList{"1\t021950\t\t00\tЗАТРАТЫ ТРУДА РАБОЧИХ\tТ\t0.500000\t6.250000\t10.00\t62.50",
                           "2\tС101-1\t\t00\tЦЕМЕНТ\tТ\t0.100000\t1.250000\t800.50\t1000.63"}));
    // Every item belongs to the section of this load; a plain sheet has no totals.
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM LOAD_SMETA S JOIN SM_RAZDEL R ON R.KOD = S.KOD_RAZDEL "
                     "WHERE S.KOD_SMETA = ?",
                     {kod}),
              QStringList{"2"});
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM ITOG_SMETA WHERE KOD_SMETA = ?", {kod}), QStringList{"0"});
}

TEST(SmetaLoad, PreparedSheetKeepsItsClassesAndTotalsAndIsProcessed)
{
    ScopedRegionalFormat comma(u',');
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Подготовленная");
    ParsedSmeta content = sampleSmeta(
        {sampleItem(1, "Ж1", "монтаж", 2, 10, {sampleResource(1, "555", "труд", 1, 2, 5, "0", "t")}, "7", "e")});
    content.itog.SUMMA = "1000";
    content.itog.ZP = "250,5";
    content.itog.TRUD = "12,75";
    EXPECT_EQ(s.load(kod, s.workbook("prepared.xlsx", content, SmetaLayout::Prepared), SmetaLayout::Prepared),
              SmetaStatus::Processed);
    EXPECT_EQ(s.ui.texts(), (QStringList{"Обработка завершена.", "Данные успешно прочитаны и обработаны."}));
    EXPECT_EQ(s.status(kod), SmetaStatus::Processed);
    // Types are capitalised and classes padded to two digits, so 7 becomes 07 and 0 becomes 00;
    // the resource code 555 becomes 000555.
    EXPECT_EQ(s.rows("SELECT KODV, TIP FROM LOAD_SMETA WHERE KOD_SMETA = ?", {kod}), QStringList{"07\tE"});
    EXPECT_EQ(s.rows("SELECT R.KODR, R.KODV, R.TIP FROM LOAD_RES R JOIN LOAD_SMETA S ON S.KOD = R.KOD_LOAD_SMETA "
                     "WHERE S.KOD_SMETA = ?",
                     {kod}),
              QStringList{"000555\t00\tT"});
    // Totals not given are stored as zero. Money totals keep two places, while TRUD keeps four, so
    // 12,75 becomes 12.7500.
    EXPECT_EQ(s.rows("SELECT TIP_ITOG, SUMMA, ZP, MASH, MAT, OBO, TRANSP, SKLAD, PER, TRUD FROM ITOG_SMETA "
                     "WHERE KOD_SMETA = ?",
                     {kod}),
              QStringList{"0\t1000.00\t250.50\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12.7500"});
    // Not in the normative base: the processed line keeps the sheet's classes.
    EXPECT_EQ(s.rows("SELECT KODV, TIP FROM SM_SMETA WHERE KOD_SMETA = ?", {kod}), QStringList{"07\tE"});
}

TEST(SmetaLoad, OverwriteIsAskedAndOnlyYesReplacesTheRows)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    const QString first = s.workbook("first.xlsx", plainSample(), SmetaLayout::Plain);
    const QString second = s.workbook("second.xlsx", secondSample(), SmetaLayout::Plain);
    ASSERT_TRUE(s.load(kod, first, SmetaLayout::Plain));
    // Processing also gives the estimate SM_SMETA and SM_RES rows, which an overwrite must remove.
    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    const QStringList before = s.snapshot(kod);

    // Cancel: no file dialog, nothing changes.
    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Cancel);
    EXPECT_EQ(LoadSmetaExcelCommand(s.context(), kod), std::nullopt);
    EXPECT_EQ(s.ui.texts(), (QStringList{kOverwrite, kReadError}));
    // The question carries a warning icon, and cancelling it still ends with the read-error
    // message.
    EXPECT_EQ(s.ui.messages[0].icon, UserInteraction::Icon::Warning);
    EXPECT_EQ(s.snapshot(kod), before);

    // Yes: the second load's lines alone, the processed ones gone, a second section.
    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    EXPECT_EQ(s.load(kod, second, SmetaLayout::Plain), SmetaStatus::Loaded);
    EXPECT_EQ(s.ui.texts(), (QStringList{kOverwrite, kLoaded}));
    EXPECT_EQ(s.rows("SELECT KODE FROM LOAD_SMETA WHERE KOD_SMETA = ?", {kod}), QStringList{"E2-1"});
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM LOAD_RES"), QStringList{"1"});
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM SM_SMETA"), QStringList{"0"});
    EXPECT_EQ(s.rows("SELECT COUNT(*) FROM SM_RES"), QStringList{"0"});
    // The first load's section stays, and the second load adds another, also numbered 01.
    EXPECT_EQ(s.rows("SELECT NUM FROM SM_RAZDEL WHERE KOD_SMETA = ?", {kod}), (QStringList{"01", "01"}));
    // The status goes back to Loaded; the processed state is lost.
    EXPECT_EQ(s.status(kod), SmetaStatus::Loaded);
}

TEST(SmetaLoad, CancelInTheFileDialogOrThePreviewChangesNothing)
{
    ImportStore s;
    s.connectNormBase();
    const int kod = s.newSmeta("Смета");
    const QString file = s.workbook("first.xlsx", plainSample(), SmetaLayout::Plain);
    ASSERT_TRUE(s.load(kod, file, SmetaLayout::Plain));
    ASSERT_TRUE(SmetaProcessingCommand(s.context(), kod));
    const QStringList before = s.snapshot(kod);

    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    // Choosing no file ends the load before anything is read.
    s.ui.chooseFile("");
    EXPECT_EQ(LoadSmetaExcelCommand(s.context(), kod), std::nullopt);
    EXPECT_EQ(s.ui.texts(), (QStringList{kOverwrite, kReadError}));
    EXPECT_EQ(s.snapshot(kod), before);

    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    s.preview.accept = false; // and through the prepared load this time
    EXPECT_EQ(s.load(kod, s.workbook("other.xlsx", secondSample(), SmetaLayout::Plain), SmetaLayout::Prepared),
              std::nullopt);
    EXPECT_EQ(s.ui.texts(), (QStringList{kOverwrite, kReadError}));
    EXPECT_EQ(s.preview.lastRows, 16);
    EXPECT_EQ(s.snapshot(kod), before);
    // The status stays Processed, as the earlier processing left it.
    EXPECT_EQ(s.status(kod), SmetaStatus::Processed);
}

TEST(SmetaLoad, AFailedLoadLeavesTheEstimateAsItWas)
{
    ScopedRegionalFormat comma(u',');
    ImportStore s;
    const int kod = s.newSmeta("Смета");
    ASSERT_TRUE(s.load(kod, s.workbook("first.xlsx", plainSample(), SmetaLayout::Plain), SmetaLayout::Plain));
    const QStringList before = s.snapshot(kod);

    // A norm that is no number, named by its sheet row.
    fixtures::FixtureWorkbook broken{{{"Смета",
                                       {fixtures::text(13, 1, "1"), fixtures::text(13, 2, "Е1-1"),
                                        fixtures::text(14, 1, "1.1"), fixtures::text(14, 2, "21950"),
                                        fixtures::text(14, 5, "abc")}}}};
    // Row 13 holds item 1, and row 14 holds its resource 1.1 with abc as the norm in column E.
    fixtures::writeXlsxWithLibxlsxwriter(broken, s.dir.file("broken.xlsx"), fixtures::LxwMode::Normal);
    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    EXPECT_EQ(s.load(kod, s.dir.file("broken.xlsx"), SmetaLayout::Plain), std::nullopt);
    // The message names the row and column and shows the cell text in capitals.
    EXPECT_EQ(s.ui.texts(), (QStringList{kOverwrite, "Строка листа 14, столбец E (норма): \"ABC\" не число."}));
    EXPECT_EQ(s.ui.messages[1].icon, UserInteraction::Icon::Error);
    EXPECT_EQ(s.snapshot(kod), before);

    // A file that is no workbook.
    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    // This file was never written; the message names it.
    EXPECT_EQ(s.load(kod, s.dir.file("missing.xlsx"), SmetaLayout::Plain), std::nullopt);
    ASSERT_EQ(s.ui.messages.size(), 2u);
    EXPECT_TRUE(s.ui.messages[1].text.contains("missing.xlsx")) << s.ui.messages[1].text.toStdString();
    EXPECT_EQ(s.snapshot(kod), before);

    // A database failure half-way: another program has taken the key of the second new item.
    {
        auto other = db::Connection::open({s.smeta().database()});
        // GEN_ID with an increment of 0 reads the generator without moving it. The key two past it
        // is the one the load's second item takes.
        db::Cursor next = other->query("SELECT GEN_ID(GEN_LOAD_SMETA_ID, 0) + 2 FROM RDB$DATABASE");
        next.next();
        other->execute("INSERT INTO LOAD_SMETA (KOD, KOD_SMETA, NUM) VALUES (?, -1, 1)", {next.toInt64(0)});
        other->commit();
    }
    s.ui.messages.clear();
    s.ui.answer(UserInteraction::Button::Yes);
    EXPECT_EQ(s.load(kod, s.workbook("again.xlsx", plainSample(), SmetaLayout::Plain), SmetaLayout::Plain), std::nullopt);
    ASSERT_EQ(s.ui.messages.size(), 2u);
    // The primary-key violation ends the load. Whatever it had inserted is gone, so the snapshot
    // and the status are unchanged.
    EXPECT_TRUE(s.ui.messages[1].text.contains("PRIMARY")) << s.ui.messages[1].text.toStdString();
    EXPECT_EQ(s.snapshot(kod), before);
    EXPECT_EQ(s.status(kod), SmetaStatus::Loaded);
}

TEST(SmetaLoad, AnEstimateThatIsNotThereIsToldAsSuchAndNothingIsWritten)
{
    ImportStore s;
    // No estimate has key 4711. The command reports this with an error icon before any question,
    // dialog or preview.
    EXPECT_EQ(LoadSmetaExcelCommand(s.context(), 4711), std::nullopt);
    EXPECT_EQ(s.ui.texts(), QStringList{"Смета с кодом 4711 не найдена"});
    EXPECT_EQ(s.ui.messages.back().icon, UserInteraction::Icon::Error);
    EXPECT_EQ(s.preview.shown, 0);
    s.ui.messages.clear();
    // Processing checks the key in the same way.
    EXPECT_EQ(SmetaProcessingCommand(s.context(), 4711), std::nullopt);
    EXPECT_EQ(s.ui.texts(), QStringList{"Смета с кодом 4711 не найдена"});
}
