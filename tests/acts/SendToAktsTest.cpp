/*
 * Tests sending a project (stroyka) from the estimates store into an acts file.
 * SendStroykaToAktCommand fills a copy of the acts template in a per-project folder under DATA
 * with the project's objects, estimates, lines, resources and sections, and records the file in
 * AKT_STROYKA. The fixture builds a working folder with its stores and template and connects the
 * data module. It writes project rows into SMETA through ProcessedSmetaRows and ConstructionRows.
 * Tests check the returned outcome, the texts and statuses shown through ScriptedInteraction, the
 * register rows, and the new file's contents read through a connection of its own. A plain test
 * covers how the project's folder name is formed.
 */
#include "ProcessedSmetaRows.h"
#include "ScriptedInteraction.h"
#include "WorkFiles.h"
#include "ConstructionRows.h"
#include "acts/AktFolder.h"
#include "acts/SendToAkts.h"
#include "acts/WorkTemplate.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Line = ProcessedSmetaRows::Line;
using Resource = ProcessedSmetaRows::Resource;
using Result = SendToAktsOutcome::Result;

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // The SHA-256 of the file's whole contents, used to show that a file stayed byte-for-byte the
    // same.
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A working folder with its stores and the acts template, a project to send, and its answers.
class SendToAktsTest : public ::testing::Test
{
protected:
    bool prepareFolder()
    {
        WorkingFolder::create(dir.path());
        // The acts template must be in place at its fixed path before a send, since the new acts
        // file is made from it.
        makeWorkFile(WorkTemplate::path(dir.path()));
        return dm.ConnectIB(dir.path());
    }

    db::Connection &smeta() { return *dm.ibdbSmeta(); }

    SendToAktsOutcome send(int kodStroyka, int kodDogovor = 0)
    {
        FixedAktStroyka contract(kodDogovor);
        // The contract source answers with the given contract key, 0 by default. The final true
        // skips the opening question; with false, as in the last test, "Отправить стройку в Акт?"
        // is asked first.
        return SendStroykaToAktCommand({dir.path(), smeta(), *dm.ibdbSpuser(), ui, contract, true}, kodStroyka);
    }

    QStringList registerRows()
    {
        // Each register row comes back as one tab-joined string, ordered by key.
        return rowsOf(smeta(), "SELECT KOD, KOD_STROYKA, NUM, NAME, BASE_FILE, KOD_DOGOVOR, KOD_ORGAN_ZAK, "
                               "KOD_ORGAN_GEN FROM AKT_STROYKA ORDER BY KOD");
    }

    // A project of one object with one estimate of two priced work items and a material line.
    int smallProject()
    {
        // Key 12, number "5" and name "Школа" give the folder 12_5_Школа that the tests look for.
        const int stroyka = rows.stroyka(12, "5", "Школа");
        const int smetaKod = built.smeta(built.obekt(stroyka, "Корпус"), "Общестроительные работы");
        // Prices are given in hundredths: 50000 becomes 500.00 in the acts file, and the line sum
        // is 10 × 500.00 = 5000.00.
        const int work = rows.line(smetaKod, {1, "Е1-1", "ЗЕМЛЯНЫЕ РАБОТЫ", "м3", 10, 50000, "05", "E"});
        // A resource priced 1250 with a consumption of 5 is copied at 12.50, with a sum of 5 ×
        // 12.50 = 62.50.
        rows.resource(work, 1, {"021950", "", "РАБОЧИЙ", "чел.-ч", 0.5, 5, 1250, "00"});
        rows.line(smetaKod, {2, "С101", "БЕТОН", "м3", 2, 70000, "10", "M"});
        smeta().commit();
        return stroyka;
    }

    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm{ui};
    // Runs during construction and relies on declaration order. dir, ui and dm are built before
    // it, and rows and built, which use the SMETA connection, are built after the connection is
    // made.
    bool connected = prepareFolder();
    ProcessedSmetaRows rows{*dm.ibdbSmeta()};
    ConstructionRows built{*dm.ibdbSmeta()};
};

TEST(AktFolderName, KeyNumberAndNameCutTrimmedAndMadeSafe)
{
    const struct
    {
        int kod;
        QString num, name, folder;
    } cases[] = {
        {12, "5", "Школа", "12_5_Школа"},
        {3, "12/24", "Дом: \"Навои\"*?", "3_12_24_Дом_ _Навои___"},
        // 60 characters end in a blank, which goes.
        {7, "1", QString(54, u'Ж') + "  хвост", "7_1_" + QString(54, u'Ж')},
        {7, "1", QString(70, u'Ж'), "7_1_" + QString(56, u'Ж')},
        {8, "", " Склад ", "8__ Склад"},
    };
    // Each folder goes under DATA of the given base path. The second case shows '/', ':', '"', '*'
    // and '?' each becoming '_' while a blank stays. "7_1_" plus 54 letters and two blanks is
    // exactly 60 characters, and the trailing blanks are dropped, leaving 58. Seventy letters are
    // cut to 60 characters in all. The last case keeps a leading blank and drops only the trailing
    // one, and an empty number leaves two underscores.
    for (const auto &c : cases)
        EXPECT_EQ(GetDataDir("/w", {c.kod, c.num, c.name}), "/w/DATA/" + c.folder) << c.folder.toStdString();
}

TEST_F(SendToAktsTest, CopiesTheProjectAndRegistersIt)
{
    smallProject();
    const int kodDogovor = 4;
    // The contract row names organisations 21 and 22, and the register row takes them over as
    // customer and contractor.
    dm.ibdbSpuser()->execute("INSERT INTO DOGOVOR (KOD, DOG_NUM, KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR) VALUES (4, 'Д-1', 21, 22)");
    dm.ibdbSpuser()->commit();

    const SendToAktsOutcome out = send(12, kodDogovor);
    ASSERT_EQ(out.result, Result::Sent);
    const QString file = dir.path() + "/DATA/12_5_Школа/WORK.FDB";
    EXPECT_EQ(out.row.BASE_FILE, file);
    EXPECT_TRUE(QFile::exists(file));
    // No leftover file with the .new suffix remains beside the finished acts file.
    EXPECT_FALSE(QFile::exists(file + ".new"));
    EXPECT_EQ(registerRows(), QStringList({"1\t12\t5\tШкола\t" + file + "\t4\t21\t22"}));
    EXPECT_EQ(ui.texts(), QStringList({"Обработка завершена."}));
    EXPECT_EQ(ui.statuses, QStringList({"Cоздание файла...", "Копирование данных...", "Объект:Корпус",
                                        "Смета: Общестроительные работы", "Операция завершена."}));

    auto work = db::Connection::open({file});
    // The acts file is left with forced writes on.
    EXPECT_EQ(rowsOf(*work, "SELECT MON$FORCED_WRITES FROM MON$DATABASE"), QStringList({"1"}));
    EXPECT_EQ(rowsOf(*work, "SELECT NAME, KOD_AKT_STROYKA FROM AKT_OBEKT"), QStringList({"Корпус\t12"}));
    // Both lines fall into section 1 because the estimate has no section lines. The work line has
    // no gathered material, and the material line points at gathered row 2.
    EXPECT_EQ(rowsOf(*work, "SELECT NUM, KODE, NAME, KODI, KOL, PRICE, SUMMA, KODV, TIPBOOK, TIP, KOD_RAZDEL, "
                            "KOD_AKT_MAT FROM AKT_RAB ORDER BY NUM"),
              QStringList({"1\tЕ1-1\tЗЕМЛЯНЫЕ РАБОТЫ\tм3\t10.000000\t500.00\t5000.00\t05\t1\tE\t1\t<null>",
                           "2\tС101\tБЕТОН\tм3\t2.000000\t700.00\t1400.00\t10\t1\tM\t1\t2"}));
    EXPECT_EQ(rowsOf(*work, "SELECT KODR, NAME, NORMAR, RASHOD, PRICE, SUMMA, KODV, KOD_AKT_MAT, STATUS_COUNT FROM AKT_RES"),
              QStringList({"021950\tРАБОЧИЙ\t0.500000\t5.000000\t12.50\t62.50\t00\t1\t0"}));
    // The resource is gathered by its resource code KODR, and the material line by its basis code
    // KODM. Their RAZDEL values differ (1 and 3).
    EXPECT_EQ(rowsOf(*work, "SELECT KOD, RAZDEL, KODR, KODM, KODV, KODI, KOL, PRICE, SUMMA FROM AKT_MAT ORDER BY KOD"),
              QStringList({"1\t1\t021950\t<null>\t00\tчел.-ч\t5.000000\t12.50\t62.50",
                           "2\t3\t<null>\tС101\t10\tм3\t2.000000\t700.00\t1400.00"}));
}

TEST_F(SendToAktsTest, AnOlderTemplateIsUpgradedBeforeItIsFilled)
{
    smallProject();
    // The second argument writes an older template. After sending, the file has a six-character
    // KODR, a STATUS_COUNT column and the NAKOP_RAB_KODMONTH index.
    makeWorkFile(WorkTemplate::path(dir.path()), true);
    const SendToAktsOutcome out = send(12);
    ASSERT_EQ(out.result, Result::Sent);
    auto work = db::Connection::open({out.row.BASE_FILE});
    EXPECT_EQ(columnLength(*work, "AKT_RES", "KODR"), 6);
    EXPECT_EQ(rowsOf(*work, "SELECT KODR, STATUS_COUNT FROM AKT_RES"), QStringList({"021950\t0"}));
    EXPECT_TRUE(work->hasIndex("NAKOP_RAB_KODMONTH"));
}

TEST_F(SendToAktsTest, GathersMaterialsByResourceCodeAndByBasisCode)
{
    const int stroyka = rows.stroyka(1, "1", "Гараж");
    const int obekt = built.obekt(stroyka, "Бокс");
    built.obekt(stroyka, "Пустой объект");
    const int smetaKod = built.smeta(obekt, "Стены");
    built.smeta(obekt, "Пустая смета");
    const int a = rows.line(smetaKod, {1, "Е6-1", "КЛАДКА", "м3", 1, 0, "06", "E"});
    rows.resource(a, 1, {"021950", "", "РАБОЧИЙ", "чел.-ч", 1, 2.5, 10000, "00"});
    rows.resource(a, 2, {"030101", "", "КРАН", "маш.-ч", 1, 0.333333, 30000, "37"});
    const int b = rows.line(smetaKod, {2, "Е6-2", "КЛАДКА 2", "м3", 1, 0, "6", "E"});
    rows.resource(b, 1, {"021950", "", "РАБОЧИЙ", "чел.-ч", 1, 1.5, 12000, "00"}); // another price: the first stays
    const int c = rows.line(smetaKod, {3, "С101", "КИРПИЧ", "шт", 2, 1000, "10", "M"});
    // Only four of the five resources written are counted as copied (three), because the material
    // line's own resource is dropped.
    rows.resource(c, 1, {"999999", "", "НЕ КОПИРУЕТСЯ", "", 1, 1, 1, "10"}); // a material line's resources stay behind
    // 2 + 3.0000004 is gathered with the first С101 row into KOL 5.000000, at 10.00 each, so the
    // sum is 50.00.
    rows.line(smetaKod, {4, "С101", "КИРПИЧ", "шт", 3.0000004, 1000, "10", "M"});
    // A basis code longer than the gathered row's column keeps its first 15 characters there.
    rows.line(smetaKod, {5, "ТССЦ-101-0001-0099", "ПЕСОК", "м3", 1, 500, "10", "M"});
    smeta().commit();

    const SendToAktsOutcome out = send(stroyka);
    ASSERT_EQ(out.result, Result::Sent);
    EXPECT_EQ(out.copied.objects, 2);
    EXPECT_EQ(out.copied.estimates, 2);
    // Objects and estimates are counted even when empty.
    EXPECT_EQ(out.copied.lines, 5);
    EXPECT_EQ(out.copied.resources, 3);

    auto work = db::Connection::open({out.row.BASE_FILE});
    EXPECT_EQ(rowsOf(*work, "SELECT O.NAME, (SELECT COUNT(*) FROM AKT_SMETA S WHERE S.KOD_AKT_OBEKT = O.KOD) "
                            "FROM AKT_OBEKT O ORDER BY O.KOD"),
              QStringList({"Бокс\t2", "Пустой объект\t0"}));
    EXPECT_EQ(rowsOf(*work, "SELECT S.NAME, COUNT(R.KOD) FROM AKT_SMETA S LEFT JOIN AKT_RAB R ON R.KOD_AKT_SMETA = S.KOD "
                            "GROUP BY S.NAME ORDER BY S.NAME"),
              QStringList({"Пустая смета\t0", "Стены\t5"}));
    // 021950 sums 2.5 + 1.5 = 4 at the first price seen, 100.00, so 400.00. 030101 gives 0.333333
    // × 300.00 = 100.00. The long basis code keeps its first 15 characters.
    EXPECT_EQ(rowsOf(*work, "SELECT RAZDEL, KODR, KODM, KOL, PRICE, SUMMA FROM AKT_MAT ORDER BY KOD"),
              QStringList({"1\t021950\t<null>\t4.000000\t100.00\t400.00", "2\t030101\t<null>\t0.333333\t300.00\t100.00",
                           "3\t<null>\tС101\t5.000000\t10.00\t50.00",
                           "3\t<null>\tТССЦ-101-0001-0\t1.000000\t5.00\t5.00"}));
    // Every resource and material line points at its gathered row.
    EXPECT_EQ(rowsOf(*work, "SELECT R.KODR, M.KODR FROM AKT_RES R JOIN AKT_MAT M ON M.KOD = R.KOD_AKT_MAT ORDER BY R.KOD"),
              QStringList({"021950\t021950", "030101\t030101", "021950\t021950"}));
    EXPECT_EQ(rowsOf(*work, "SELECT R.NUM, M.KODM FROM AKT_RAB R JOIN AKT_MAT M ON M.KOD = R.KOD_AKT_MAT ORDER BY R.NUM"),
              QStringList({"3\tС101", "4\tС101", "5\tТССЦ-101-0001-0"}));
}

TEST_F(SendToAktsTest, EverySectionLineOpensASection)
{
    const int stroyka = rows.stroyka(2, "2", "Склад");
    const int obekt = built.obekt(stroyka, "Склад");
    for (const char *name : {"Первая", "Вторая"}) {
        const int smetaKod = built.smeta(obekt, name);
        // The ninth value is the section key the line carries in the estimates store. The line
        // before any section keeps it (7), since no copied section has that key.
        rows.line(smetaKod, {1, "", "ДО РАЗДЕЛОВ", "", 0, 0, "", "G", 7});
        rows.line(smetaKod, {2, "", "РАЗДЕЛ 1. ЗЕМЛЯНЫЕ РАБОТЫ", "м3", 120.5, 0, "", "Z", 7});
        rows.line(smetaKod, {3, "Е1-1", "РАЗРАБОТКА ГРУНТА", "м3", 120.5, 100, "12", "E", 7});
        rows.line(smetaKod, {4, "", "РАЗДЕЛ 2. ФУНДАМЕНТЫ", "", 0, 0, "", "Z", 8});
        rows.line(smetaKod, {5, "Е6-1", "БЕТОН", "м3", 3, 100, "12", "E", 8});
    }
    smeta().commit();

    const SendToAktsOutcome out = send(stroyka);
    ASSERT_EQ(out.result, Result::Sent);
    // Each of the two estimates has two section lines, so four sections are made.
    EXPECT_EQ(out.copied.sections, 4);
    auto work = db::Connection::open({out.row.BASE_FILE});
    // Numbered within each estimate.
    EXPECT_EQ(rowsOf(*work, "SELECT S.NAME, R.NUM, R.NUM_KOD, R.NAME, R.ED_ISM, R.KOL FROM AKT_RAZDEL R "
                            "JOIN AKT_SMETA S ON S.KOD = R.KOD_AKT_SMETA ORDER BY R.KOD"),
              QStringList({"Первая\t1\t1\tРАЗДЕЛ 1. ЗЕМЛЯНЫЕ РАБОТЫ\tм3\t120.500000",
                           "Первая\t2\t2\tРАЗДЕЛ 2. ФУНДАМЕНТЫ\t<null>\t0.000000",
                           "Вторая\t1\t1\tРАЗДЕЛ 1. ЗЕМЛЯНЫЕ РАБОТЫ\tм3\t120.500000",
                           "Вторая\t2\t2\tРАЗДЕЛ 2. ФУНДАМЕНТЫ\t<null>\t0.000000"}));
    // Section lines are copied as lines too, and each one opens the section that it and the
    // following lines belong to until the next section line.
    EXPECT_EQ(rowsOf(*work, "SELECT R.NUM, COALESCE(Z.NUM, 'вне раздела ' || R.KOD_RAZDEL) FROM AKT_RAB R "
                            "LEFT JOIN AKT_RAZDEL Z ON Z.KOD = R.KOD_RAZDEL WHERE R.KOD_AKT_SMETA = 1 ORDER BY R.NUM"),
              QStringList({"1\tвне раздела 7", "2\t1", "3\t1", "4\t2", "5\t2"}));
}

TEST_F(SendToAktsTest, UnprocessedLinesAreCopiedAndTheUserIsToldToSendAgain)
{
    const int stroyka = rows.stroyka(3, "3", "Баня");
    const int smetaKod = built.smeta(built.obekt(stroyka, "Баня"), "Баня");
    rows.line(smetaKod, {1, "Е1-1", "ГРУНТ", "м3", 1, 100, "12", "E"});
    // A line with an empty determinant and type is still copied. The send succeeds, but a second
    // message is shown as an error.
    rows.line(smetaKod, {2, "Е1-2", "ГРУНТ 2", "м3", 1, 100, "", ""});
    smeta().commit();

    const SendToAktsOutcome out = send(stroyka);
    ASSERT_EQ(out.result, Result::Sent);
    EXPECT_EQ(out.copied.lines, 2);
    ASSERT_EQ(ui.texts(), QStringList({"Обработка завершена.",
                                       "Есть не обратонанные данные. Проверьте все сметы и заново отправьте в Акт?"}));
    EXPECT_EQ(ui.messages.back().icon, UserInteraction::Icon::Error);
}

TEST_F(SendToAktsTest, ADeterminantThatIsNoNumberStopsTheSendingWithNothingLeft)
{
    const int stroyka = rows.stroyka(4, "4", "Навес");
    const int smetaKod = built.smeta(built.obekt(stroyka, "Навес"), "Навес");
    rows.line(smetaKod, {1, "Е1-1", "ГРУНТ", "м3", 1, 100, "12", "E"});
    rows.line(smetaKod, {7, "Е1-2", "ГРУНТ 2", "м3", 1, 100, "A1", "E"});
    smeta().commit();

    const SendToAktsOutcome out = send(stroyka);
    EXPECT_EQ(out.result, Result::Failed);
    ASSERT_EQ(ui.texts().size(), 1);
    // The message names the bad value, its line number and the estimate.
    EXPECT_TRUE(ui.texts()[0].contains("\"A1\"") && ui.texts()[0].contains("строка № 7") &&
                ui.texts()[0].contains("Навес"))
        << ui.texts()[0].toStdString();
    EXPECT_TRUE(registerRows().isEmpty());
    // The project folder is left without files, and no register row is written.
    EXPECT_EQ(QDir(dir.path() + "/DATA/4_4_Навес").entryList(QDir::Files), QStringList());
}

TEST_F(SendToAktsTest, SendingAgainKeepsTheRecordedActsWhenTheUserAgrees)
{
    const int stroyka = smallProject();
    const SendToAktsOutcome first = send(stroyka);
    ASSERT_EQ(first.result, Result::Sent);
    const QString file = first.row.BASE_FILE;
    {
        auto work = db::Connection::open({file});
        work->execute("INSERT INTO AKT (KOD, NUM, NAME) VALUES (1, '1', 'ЯНВАРЬ')");
        work->commit();
        work->commit();
    }
    // Taken after the act is committed, so any later change to the file would alter the hash.
    const QByteArray recorded = fileHash(file);
    ui.messages.clear();

    // No: nothing changes.
    ui.answer(UserInteraction::Button::No);
    // Declining the warning leaves the file's bytes, the register and the folder as they were.
    EXPECT_EQ(send(stroyka).result, Result::Declined);
    EXPECT_EQ(fileHash(file), recorded);
    EXPECT_EQ(registerRows().size(), 1);
    EXPECT_EQ(QDir(dir.path() + "/DATA/12_5_Школа").entryList(QDir::Files), QStringList({"WORK.FDB"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, UserInteraction::Icon::Warning);

    // Refused while the file is open elsewhere (a workspace): what it writes would be lost.
    {
        auto workspace = db::Connection::open({file});
        ui.messages.clear();
        ui.answer(UserInteraction::Button::Yes);
        // While another connection holds the file, the send fails after the question. The second
        // text explains why, and the workspace still sees its act.
        EXPECT_EQ(send(stroyka).result, Result::Failed);
        ASSERT_EQ(ui.texts().size(), 2);
        EXPECT_TRUE(ui.texts()[1].startsWith("Файл Актов открыт")) << ui.texts()[1].toStdString();
        EXPECT_EQ(registerRows().size(), 1);
        EXPECT_EQ(QDir(dir.path() + "/DATA/12_5_Школа").entryList(QDir::Files), QStringList({"WORK.FDB"}));
        EXPECT_EQ(rowsOf(*workspace, "SELECT COUNT(*) FROM AKT"), QStringList({"1"}));
    }

    // Yes: the recorded file is kept under a dated name, its register row follows it,
    // and the new file is complete.
    ui.answer(UserInteraction::Button::Yes);
    const SendToAktsOutcome again = send(stroyka);
    ASSERT_EQ(again.result, Result::Sent);
    ASSERT_FALSE(again.backup.isEmpty());
    // The recorded file is kept under a name beginning WORK_ beside the new one.
    EXPECT_TRUE(QFileInfo(again.backup).fileName().startsWith("WORK_")) << again.backup.toStdString();
    {
        // Attaching rewrites a file's header, so the kept copy is compared by its rows.
        auto kept = db::Connection::open({again.backup});
        EXPECT_EQ(rowsOf(*kept, "SELECT NAME FROM AKT"), QStringList({"ЯНВАРЬ"}));
    }
    // The old register row (key 1) now points at the kept copy, and a new row (key 2) points at
    // the fresh file. Contract and organisations are 0 because send() is called with contract key
    // 0 here.
    EXPECT_EQ(registerRows(), QStringList({"1\t12\t5\tШкола\t" + again.backup + "\t0\t0\t0",
                                           "2\t12\t5\tШкола\t" + file + "\t0\t0\t0"}));
    auto work = db::Connection::open({file});
    // The fresh file holds no acts, but it has both lines, the one resource and both gathered
    // rows.
    EXPECT_EQ(rowsOf(*work, "SELECT (SELECT COUNT(*) FROM AKT), (SELECT COUNT(*) FROM AKT_RAB), "
                            "(SELECT COUNT(*) FROM AKT_RES), (SELECT COUNT(*) FROM AKT_MAT) FROM RDB$DATABASE"),
              QStringList({"0\t2\t1\t2"}));
}

TEST_F(SendToAktsTest, QuestionsAndMissingPiecesEndTheSendingQuietly)
{
    const int stroyka = smallProject();
    FixedAktStroyka contract;
    ui.answer(UserInteraction::Button::No);
    // Answering No to the opening question ends the send before any folder is made.
    EXPECT_EQ(SendStroykaToAktCommand({dir.path(), smeta(), *dm.ibdbSpuser(), ui, contract, false}, stroyka).result,
              Result::Declined);
    EXPECT_EQ(ui.texts(), QStringList({"Отправить стройку в Акт?"}));
    EXPECT_FALSE(QDir(dir.path() + "/DATA/12_5_Школа").exists());

    ui.messages.clear();
    // An unknown project key gives NotFound and a message naming the key.
    EXPECT_EQ(send(99).result, Result::NotFound);
    EXPECT_EQ(ui.texts(), QStringList({"Стройка с кодом 99 не найдена."}));

    // No template: the connection to the new file fails, and nothing is registered.
    ui.messages.clear();
    // Without the template, the connection to the new WORK.FDB fails, the message names it, and
    // nothing is registered.
    QFile::remove(WorkTemplate::path(dir.path()));
    EXPECT_EQ(send(stroyka).result, Result::Failed);
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts()[0].startsWith("Ошибка соединения с базой данных WORK.FDB"));
    EXPECT_TRUE(registerRows().isEmpty());
}

} // namespace
