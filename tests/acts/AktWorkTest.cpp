/*
 * Exercises the acts workspace on a scratch project: AktProject builds objects, estimates and
 * months in a work database. Each test calls the month, estimate and missing-act commands through
 * the project's context, then checks the rows left in AKT_MONTH, AKT, NAKOP_RAB, NAKOP_RES and the
 * totals tables. Answers are queued on the scripted interaction before a command runs, and its
 * messages are read back afterwards. The tree and view readers are compared through a short text
 * form of their nodes, and the view is also fed to the item model under Qt's model tester.
 */
#include "AktProject.h"
#include "WorkFiles.h"
#include "acts/AktMonths.h"
#include "acts/AktTree.h"
#include "acts/AktTreeModel.h"
#include "common/db/DbError.h"
#include "common/db/Statement.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// Year code passed to openMonth and the month commands; the objects tree shows it as the NUM of
// the 2010 year node, and kYear2010 + 1 gives the 2011 node.
constexpr int kYear2010 = 5;
using Button = UserInteraction::Button;

// Renders each node as "LEVEL IDPARENT NUM NAME", so one comparison checks a whole tree in order;
// the two-string arg call fills %3 and %4 at once.
QStringList texts(const std::vector<AktTreeNode> &nodes)
{
    QStringList out;
    for (const AktTreeNode &n : nodes)
        out << QStringLiteral("%1 %2 %3 %4").arg(n.LEVEL).arg(n.IDPARENT).arg(n.NUM, n.NAME);
    return out;
}

TEST(AktWork, AProjectWithNoMonthsShowsObjectsAndEstimatesOnly)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "2", "Кровля", 3);
    p.addSmeta(obekt, "1", "Фундамент", 3);

    // Estimates come out by their number, not by insertion order: "1" Фундамент was added second
    // but comes first. With no months, nothing appears below the estimates.
    EXPECT_EQ(texts(AktTree::ReadObektTree(*p.work, testCalendar())),
              QStringList({"1 0 1 Школа", "2 1 1 Фундамент", "2 1 2 Кровля"}));
    const AktViewRows view = AktTree::ReadAktView(*p.work, testCalendar());
    EXPECT_TRUE(view.months.empty());
    EXPECT_EQ(texts(view.nodes), QStringList({"1 0 1 Школа", "2 1 1 Фундамент", "2 1 2 Кровля"}));
    // No month exists, so there is no act to create and nothing is reported.
    EXPECT_EQ(CreateMissingAktsCommand(p.context()), 0);
    EXPECT_TRUE(p.ui.messages.empty());
}

TEST(AktWork, OpeningMarchAfterJanuaryAndFebruaryMakesOneActWithEmptyAccumulation)
{
    AktProject p;
    // Every act opened for this estimate gets one accumulation row per estimate line, so March's
    // act is checked against its 40 lines.
    const int smeta = p.addSmeta(p.addObekt("1", "Школа"), "5", "Кровля", 40, 10, 3);
    p.openMonth(kYear2010, 1);
    p.openMonth(kYear2010, 2);

    // January and February already exist, so only March is new, and the single estimate yields one
    // act.
    const NewAktMonthOutcome out = CreateAktMonthCommand(p.context(), kYear2010, 3);
    ASSERT_EQ(out.result, NewAktMonthOutcome::Result::Created);
    EXPECT_EQ(out.acts, 1);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_MONTH"), 3);
    // All three months share one year, so a single AKT_YEAR row remains.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_YEAR"), 1);
    EXPECT_EQ(rowsOf(*p.work, "SELECT NUM, NAME, KOD_AKT_SMETA, KOD_AKT_YEAR, KOD_MONTH FROM AKT A "
                              "JOIN AKT_MONTH M ON M.KOD = A.KOD_AKT_MONTH WHERE A.KOD_AKT_MONTH = ?",
                     {int32_t(out.kodMonth)}),
              QStringList({QStringLiteral("5\tКровля - МАРТ 2010\t%1\t5\t3").arg(smeta)}));
    const QString ofMonth = "FROM NAKOP_RAB N JOIN AKT A ON A.KOD = N.KOD_AKT WHERE A.KOD_AKT_MONTH = ?";
    // The new month's accumulation starts empty: 40 rows with zero quantity and sum, each carrying
    // March's month code 3 and year code 5.
    EXPECT_EQ(rowsOf(*p.work, "SELECT COUNT(*), SUM(N.KOL), SUM(N.SUMMA), MIN(N.KOD_MONTH), MAX(N.KOD_YEAR), "
                              "SUM(N.PRICE), MIN(N.KOD_RAZDEL), MIN(N.KOD_AKT_MAT) " + ofMonth,
                     {int32_t(out.kodMonth)}),
              QStringList({"40\t0.000000\t0.00\t3\t5\t4010.00\t7\t1001"}));
    // The act's resource rows are created the same way, with zero consumption and sum.
    EXPECT_EQ(rowsOf(*p.work, "SELECT COUNT(*), SUM(S.RASHOD), SUM(S.SUMMA), SUM(S.PRICE), MIN(S.KOD_AKT_MAT) "
                              "FROM NAKOP_RES S JOIN NAKOP_RAB N ON N.KOD = S.KOD_NAKOP_RAB "
                              "JOIN AKT A ON A.KOD = N.KOD_AKT WHERE A.KOD_AKT_MONTH = ?",
                     {int32_t(out.kodMonth)}),
              QStringList({"30\t0.000000\t0.00\t375.00\t2000"}));
    // Each resource hangs under the accumulation row of its own line.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RES S JOIN NAKOP_RAB N ON N.KOD = S.KOD_NAKOP_RAB "
                      "JOIN AKT_RES R ON R.KOD = S.KOD_AKT_RES WHERE R.KOD_AKT_RAB <> N.KOD_AKT_RAB"),
              0);
    // One estimate gives one progress step out of a maximum of one.
    EXPECT_EQ(p.ui.progressMaximum, 1);
    EXPECT_EQ(p.ui.progressSteps, 1);
}

TEST(AktWork, TheSameMonthTwiceIsRefusedAndAddsNothing)
{
    AktProject p;
    p.addSmeta(p.addObekt("1", "Школа"), "1", "Кровля", 5, 2, 2);
    p.openMonth(kYear2010, 4);

    // Month 4 of year 5 was opened above, so the second request is refused with an error message.
    const NewAktMonthOutcome again = CreateAktMonthCommand(p.context(), kYear2010, 4);
    EXPECT_EQ(again.result, NewAktMonthOutcome::Result::Exists);
    ASSERT_EQ(p.ui.texts(), QStringList({"Месяц уже существует."}));
    EXPECT_EQ(p.ui.messages[0].icon, UserInteraction::Icon::Error);
    // The counts are those of the single opened month: one act and one accumulation row for each
    // of the 5 lines.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_MONTH"), 1);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT"), 1);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RAB"), 5);
}

// Stops the loop over the estimates after the first act, as a failing statement would.
class FailingProgress : public ScriptedInteraction
{
public:
    // Thrown at the first progress step, which comes after the first estimate's act is written, so
    // the test shows whether that partial act is undone.
    void progressStep() override { throw db::Error(QStringLiteral("Ошибка записи")); }
};

TEST(AktWork, AMonthOpenedHalfWayLeavesNothingOfIt)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "1", "Фундамент", 10, 5, 2);
    p.addSmeta(obekt, "2", "Кровля", 10, 5, 2);
    p.openMonth(kYear2010, 1);

    FailingProgress ui;
    // Year 6 needs a new year row as well as a month row, and both must vanish with the failed
    // command.
    EXPECT_THROW(CreateAktMonthCommand({*p.work, testCalendar(), ui}, 6, 2), db::Error);
    // Committing whatever the connection still holds shows that the command rolled itself back,
    // rather than leaving uncommitted rows behind.
    p.work->commit();
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_MONTH"), 1);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_YEAR"), 1);
    // Only January's two acts remain, with 2 estimates × 10 lines = 20 accumulation rows.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT"), 2);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RAB"), 20);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RES"), 20);
}

TEST(AktWork, TheMonthDialogStartsAfterTheLastMonth)
{
    const QDate today(2026, 12, 13);
    struct Case
    {
        std::vector<AktMonthRow> months;
        int year, month;
    };
    // Each case gives the existing months and the expected year and month indexes. After month 3
    // of year 5, the expectation is year index 4 and month index 3; after month 11, it is month
    // index 11. With no months at all, the choice comes from the date given.
    const std::vector<Case> cases{
        {{}, 20, 11},
        {{{1, 5, 2}, {2, 5, 3}}, 4, 3},
        {{{1, 5, 11}}, 4, 11},
        {{{1, 4, 3}, {2, 4, 12}}, 3, -1}, // after a December nothing is preselected
    };
    for (const Case &c : cases) {
        // With an empty list, only today decides the choice.
        const AktMonthChoice choice = PreselectAktMonth(c.months, 12, today);
        EXPECT_EQ(choice.yearIndex, c.year);
        EXPECT_EQ(choice.monthIndex, c.month);
    }
}

TEST(AktWork, AnEstimateAddedAfterMonthsGetsItsActs)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "1", "Фундамент", 2);
    p.openMonth(kYear2010, 1);
    p.openMonth(kYear2010, 2);
    // Added after two months exist, so this estimate has no acts yet, while Фундамент has both.
    const int added = p.addSmeta(obekt, "2", "Кровля", 4, 1, 2);

    // Each act is told once it is stored: no command waits for the user's answer.
    struct TellingUi : ScriptedInteraction
    {
        // Set before the command runs, so ask can read the connection's command depth.
        db::Connection *work = nullptr;
        std::vector<int> commandsOpen;
        // Records how many commands are open on the connection when a message is shown, then
        // answers from the script.
        Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override
        {
            commandsOpen.push_back(work->commandDepth());
            return ScriptedInteraction::ask(text, icon, buttons);
        }
    } ui;
    ui.work = p.work.get();
    ui.answer(Button::No); // either answer goes on
    ui.answer(Button::Yes);
    // One act for each existing month: January and February.
    EXPECT_EQ(CreateMissingAktsCommand({*p.work, testCalendar(), ui}), 2);
    EXPECT_EQ(ui.texts(), QStringList({"По смете \"Кровля\" создан акт за ЯНВАРЬ 2010",
                                       "По смете \"Кровля\" создан акт за ФЕВРАЛЬ 2010"}));
    // Both recorded depths are 0.
    EXPECT_EQ(ui.commandsOpen, (std::vector<int>{0, 0}));
    EXPECT_EQ(rowsOf(*p.work, "SELECT NAME FROM AKT WHERE KOD_AKT_SMETA = ? ORDER BY KOD", {int32_t(added)}),
              QStringList({"Кровля - ЯНВАРЬ 2010", "Кровля - ФЕВРАЛЬ 2010"}));
    // 4 lines × 2 acts = 8 accumulation rows.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RAB N JOIN AKT A ON A.KOD = N.KOD_AKT WHERE A.KOD_AKT_SMETA = ?",
                      {int32_t(added)}),
              8);
    // Every estimate now has an act for every month, so a second run creates none.
    EXPECT_EQ(CreateMissingAktsCommand(p.context()), 0);
}

TEST(AktWork, DeletingAnEstimateWithThreeActsRemovesItsActsAndTheirAccumulation)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    const int gone = p.addSmeta(obekt, "1", "Фундамент", 6, 3, 2);
    const int kept = p.addSmeta(obekt, "2", "Кровля", 4, 2, 1);
    // Three months × two estimates give six acts.
    for (int month = 1; month <= 3; ++month)
        p.openMonth(kYear2010, month);
    const int firstAkt = p.count("SELECT MIN(KOD) FROM AKT WHERE KOD_AKT_SMETA = ?", {int32_t(gone)});
    // A whole-act total on the first act of the estimate to be deleted, to show that ITOG_NAKOP
    // rows go with their act.
    p.addAktItog(firstAkt, 1, "10.00");
    // An estimate-level total, which the deletion keeps.
    p.work->execute("INSERT INTO ITOG_AKT_SMETA (KOD, KOD_AKT_SMETA, KOD_RAZDEL, TIP_ITOG, SUMMA) VALUES (1, ?, -1, 1, 5)",
                    {int32_t(gone)});
    p.work->commit();

    // The first answer confirms the first question and the second refuses the warning, so nothing
    // is deleted.
    p.ui.answer(Button::Yes);
    p.ui.answer(Button::No);
    EXPECT_EQ(DeleteAktSmetaCommand(p.context(), gone), DeleteResult::Declined);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT"), 6);

    p.ui.answer(Button::Yes);
    p.ui.answer(Button::Yes);
    EXPECT_EQ(DeleteAktSmetaCommand(p.context(), gone), DeleteResult::Deleted);
    // mid(2) skips the two questions asked in the declined attempt.
    EXPECT_EQ(p.ui.texts().mid(2), QStringList({"Удалить смету \"Фундамент\"?",
                                                "Удаленная смета и акты к ней не подлежат востановлению. "
                                                "Продолжить удаление?"}));
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_SMETA"), 1);
    EXPECT_EQ(rowsOf(*p.work, "SELECT DISTINCT KOD_AKT_SMETA FROM AKT"), QStringList({QString::number(kept)}));
    // Only the kept estimate's rows remain: 4 lines and 2 resources, with accumulation of 4 × 3
    // months = 12 line rows and 2 × 3 = 6 resource rows.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_RAB"), 4);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_RES"), 2);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RAB"), 12);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RES"), 6);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM ITOG_NAKOP"), 0);
    // The estimate's own totals are kept.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM ITOG_AKT_SMETA"), 1);
}

TEST(AktWork, DeletingAMonthRemovesItsActsWithTheirAccumulationAndTotals)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "1", "Фундамент", 6, 3, 2);
    p.addSmeta(obekt, "2", "Кровля", 4, 2, 1);
    const int january = p.openMonth(kYear2010, 1);
    const int february = p.openMonth(kYear2010, 2);
    // One total per act, so each month's acts carry their own ITOG_NAKOP rows.
    for (const QString &akt : rowsOf(*p.work, "SELECT KOD FROM AKT"))
        p.addAktItog(akt.toInt(), 1, "1.00");

    // Deleting a month asks a single question, so one No declines it.
    p.ui.answer(Button::No);
    EXPECT_EQ(DeleteAktMonthCommand(p.context(), january), DeleteResult::Declined);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT"), 4);

    p.ui.answer(Button::Yes);
    EXPECT_EQ(DeleteAktMonthCommand(p.context(), january), DeleteResult::Deleted);
    // The question appears twice, once for each attempt, followed by the completion message.
    EXPECT_EQ(p.ui.texts(), QStringList({"Удалить месяц \"ЯНВАРЬ\" с выполнением?",
                                         "Удалить месяц \"ЯНВАРЬ\" с выполнением?", "Удаление завершено."}));
    EXPECT_EQ(rowsOf(*p.work, "SELECT KOD FROM AKT_MONTH"), QStringList({QString::number(february)}));
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT WHERE KOD_AKT_MONTH <> ?", {int32_t(february)}), 0);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT"), 2);
    // February's two acts keep 6 + 4 = 10 line rows.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RAB"), 10);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM NAKOP_RES"), 8);
    // Both remaining totals join an existing act, so none is left without its act.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM ITOG_NAKOP I JOIN AKT A ON A.KOD = I.KOD_AKT"), 2);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM ITOG_NAKOP"), 2);
}

TEST(AktWork, DeletingAMonthWithoutActsRemovesOnlyItsRow)
{
    AktProject p;
    // No estimates exist, so this month has no acts.
    const int march = p.openMonth(kYear2010, 3);
    p.openMonth(kYear2010, 4);
    p.ui.answer(Button::Yes);
    EXPECT_EQ(DeleteAktMonthCommand(p.context(), march), DeleteResult::Deleted);
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_MONTH"), 1);
    // April keeps the year row in place.
    EXPECT_EQ(p.count("SELECT COUNT(*) FROM AKT_YEAR"), 1);

    // The second deletion finds no row and reports the missing code.
    EXPECT_EQ(DeleteAktMonthCommand(p.context(), march), DeleteResult::NotFound);
    EXPECT_EQ(p.ui.texts().last(), QStringLiteral("Месяц с кодом %1 не найден.").arg(march));
}

TEST(AktWork, TheActsViewHasAColumnForEveryMonthAndTheActTotalInItsOwn)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "1", "Фундамент", 1);
    // Twelve months of 2010 plus January 2011 make 13 month columns.
    for (int month = 1; month <= 12; ++month)
        p.openMonth(kYear2010, month);
    p.openMonth(kYear2010 + 1, 1);
    const int lastAkt = p.count("SELECT MAX(KOD) FROM AKT");
    // Whole-act totals of 100.10 + 0.15 = 100.25, which the view carries as 1002500 units.
    p.addAktItog(lastAkt, 1, "100.10");
    p.addAktItog(lastAkt, 2, "0.15");
    // A section's totals are part of the whole-act rows already.
    p.work->execute("INSERT INTO ITOG_NAKOP (KOD, KOD_AKT, KOD_RAZDEL, TIP_ITOG, SUMMA) VALUES (99, ?, 7, 1, 50)",
                    {int32_t(lastAkt)});
    p.work->commit();

    const AktViewRows view = AktTree::ReadAktView(*p.work, testCalendar());
    ASSERT_EQ(view.months.size(), 13u);
    EXPECT_EQ(view.months[0].stDisplayText, "ЯНВАРЬ");
    // Month columns are named by their position, so the 13th is MONTH_13.
    EXPECT_EQ(view.months[12].stFieldName, "MONTH_13");
    // One object, one estimate and 13 acts.
    ASSERT_EQ(view.nodes.size(), 15u);
    const AktTreeNode &act = view.nodes.back();
    EXPECT_EQ(act.LEVEL, 3);
    EXPECT_EQ(act.KOD, lastAkt);
    // The January 2011 act sits in column index 12, the 13th month.
    EXPECT_EQ(act.monthColumn, 12);
    // The section row's 50 is left out; only 100.10 + 0.15 count.
    EXPECT_EQ(act.amount, Money::fromUnits(1002500));
    // The January 2010 act has no totals, so its amount is an empty Money.
    EXPECT_EQ(view.nodes[2].monthColumn, 0);
    EXPECT_EQ(view.nodes[2].amount, Money());

    AktTreeModel model;
    // Attached before setNodes, so the model's changes while nodes are set are checked too; any
    // failed check aborts the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setNodes(view.nodes, view.months);
    // Two leading columns come before the 13 month columns: 2 + 13 = 15, and header 14 is January
    // 2011.
    EXPECT_EQ(model.columnCount(), 15);
    EXPECT_EQ(model.headerData(14, Qt::Horizontal).toString(), "ЯНВАРЬ");
    // The object's first child, the estimate, under which the 13 act rows follow.
    const QModelIndex smeta = model.index(0, 0, model.index(0, 0));
    const QModelIndex lastRow = model.index(12, 14, smeta);
    EXPECT_EQ(model.data(lastRow).toString(), Money::fromUnits(1002500).toText());
    // The act's cell in a column other than its own month holds no value.
    EXPECT_FALSE(model.data(model.index(12, 13, smeta)).isValid());
}

TEST(AktWork, TheObjectsTreeShowsYearsMonthsAndActsOfEstimatesWithActs)
{
    AktProject p;
    const int obekt = p.addObekt("1", "Школа");
    p.addSmeta(obekt, "1", "Фундамент", 1);
    // December 2010 and January 2011 give two year nodes.
    p.openMonth(kYear2010, 12);
    p.openMonth(kYear2010 + 1, 1);
    // Added after the months, so it has no acts and no years beneath it.
    p.addSmeta(obekt, "2", "Кровля", 1);

    // IDPARENT is the 1-based position of the parent node. The 2010 year node sits under estimate
    // node 2, December under node 3, and the 2011 year node at position 6 is again under node 2.
    EXPECT_EQ(texts(AktTree::ReadObektTree(*p.work, testCalendar())),
              QStringList({"1 0 1 Школа", "2 1 1 Фундамент", "3 2 5 2010", "4 3 12 ДЕКАБРЬ",
                           "5 4 1 Фундамент - ДЕКАБРЬ 2010", "3 2 6 2011", "4 6 1 ЯНВАРЬ",
                           "5 7 1 Фундамент - ЯНВАРЬ 2011", "2 1 2 Кровля"}));
}

} // namespace
