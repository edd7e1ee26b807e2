/*
 * Checks the acts estimate view TfrmAktSmeta on its own, without the main window. The fixture
 * creates an acts database from the work template in a temp folder, writes one estimate of two
 * lines (the first with two resources) and commits. acts() adds acts in consecutive months, and
 * open() builds the view over the same connection with a fixed project record, a calendar, an
 * optional norm base and the scripted ui. The view hands result files to a recorder instead of
 * opening them. The comma regional format fixes the amount texts, such as "1 250,00", that the
 * footers are checked against.
 */
#include "MonthRows.h"
#include "NormBaseFixture.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "ui/WhenModal.h"
#include "acts/AktCalendar.h"
#include "acts/WorkTemplate.h"
#include "acts/ui/smeta/AktSmeta.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/GridFooter.h"
#include "common/ui/TfmFindRas.h"
#include "common/ui/TwoLevelHeader.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The grid's column whose title is the text, -1 when none is.
int column(const QTableView *grid, const QString &title)
{
    // The first column whose header text matches wins.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

// The cells of a grid's column, top to bottom.
QStringList cells(const QTableView *grid, const QString &title)
{
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column(grid, title)).data().toString();
    return texts;
}

// An acts database with an estimate of two lines (the first with two resources) and acts
// in as many months as a test asks for.
class AktSmetaTest : public ::testing::Test
{
protected:
    AktSmetaTest()
    {
        // The template file must exist before the connection opens it.
        WorkTemplate::create(folder.path(), {});
        work = db::Connection::open({folder.file(WorkTemplate::fileName())});
        rows = std::make_unique<MonthRows>(*work);
        smeta = rows->smeta();
        line = rows->rab(smeta, {1, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 100});
        rows->res(line, {QStringLiteral("021950"), QStringLiteral("10"), 0.5, 10, {}});
        rows->res(line, {QStringLiteral("030101"), QStringLiteral("37"), 0.2, 10, {}});
        rows->rab(smeta, {2, QStringLiteral("E1-1-2"), QStringLiteral("05"), 5, 50});
        // Committed so that the view, which uses this same connection, starts from a clean
        // transaction.
        work->commit();
    }

    void acts(int count)
    {
        for (int m = 0; m < count; ++m)
            rows->akt(smeta, rows->month(5 + m / 12, m % 12 + 1));
        work->commit();
    }

    std::unique_ptr<TfrmAktSmeta> open(const TfmDMBaseNorm *base = nullptr)
    {
        AktSmetaInfoRec info;
        // Matches the register row whose project the view shows.
        info.Str.iKodAktStroyka = 1;
        info.Str.StrNum = QStringLiteral("7");
        info.Str.StrName = QStringLiteral("ШКОЛА");
        info.iKodSmeta = smeta;
        info.ibdb = work.get();
        // Result files go inside the temp folder.
        info.Str.ResultDir = folder.file(QStringLiteral("RESULT"));
        auto view = std::make_unique<TfrmAktSmeta>(info, calendar, base, ui);
        // Paths are collected instead of opened, so a test can check that a file was produced.
        view->setResultOpener([this](const QString &path) { opened << path; });
        view->show();
        return view;
    }

    // Lines priced at their volume, and two gathered materials.
    void amounts()
    {
        // Lines priced as KOL × PRICE. For example, 10 × 100 + 5 × 50 = 1 250 in total.
        work->execute(QStringLiteral("UPDATE AKT_RAB SET SUMMA = KOL * PRICE"));
        // Two materials of 12.5 and 7.25, which add up to the "19,75" materials footer. The amount
        // is put into the SQL text, and only the estimate key is bound.
        for (const char *summa : {"12.5", "7.25"})
            work->execute(QStringLiteral("INSERT INTO AKT_MAT (KOD, KOD_AKT_SMETA, RAZDEL, KODR, KOL, PRICE, SUMMA) "
                                         "VALUES (NEXT VALUE FOR GEN_AKT_MAT_ID, ?, 3, '101', 1, 0, %1)")
                              .arg(QLatin1String(summa)),
                          {int32_t(smeta)});
        work->commit();
    }

    int count(const QString &sql)
    {
        db::Cursor c = work->query(sql);
        // Returns -1 when the query gives no row.
        return c.next() ? c.toInt(0) : -1;
    }

    TempFolder folder;
    std::unique_ptr<db::Connection> work;
    std::unique_ptr<MonthRows> rows;
    ScopedRegionalFormat comma{u','};
    AktCalendar calendar;
    ScriptedInteraction ui;
    QStringList opened;
    int smeta = 0, line = 0;
};

// The view has four fixed tabs, then one tab per month, capped by MaxPages.
TEST_F(AktSmetaTest, SeventeenActsGiveSixteenMonthTabs)
{
    acts(17);
    auto view = open();
    auto *pages = view->findChild<QTabWidget *>(QStringLiteral("pcAktSmeta"));
    ASSERT_TRUE(pages);
    // 17 acts give 16 month tabs. The check passes only when MaxPages equals the 4 fixed tabs plus
    // 16.
    EXPECT_EQ(pages->count(), TfrmAktSmeta::MaxPages);
    EXPECT_EQ(view->ActiveAktMonthCount(), 16);
    const QStringList fixed{"Смета", "Ресурсы", "Свод", "М29"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->tabText(i), fixed[i]);
    // The last month tab sits at index 4 + 16 - 1 = 19.
    EXPECT_EQ(view->aktMonthInfos().back().pcIndex, 19);
    // When full, creating another month tab fails without showing a message.
    EXPECT_FALSE(view->CreateAktMonthTabSheet({}));
    EXPECT_TRUE(ui.messages.empty());
    // A new estimate gets its five total rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ITOG_AKT_SMETA WHERE KOD_AKT_SMETA = %1").arg(smeta)), 5);
}

// Summary grid: the first act is in month(5, 1), and a second act in month(5, 2) records volume 3
// on the first line.
TEST_F(AktSmetaTest, SummaryColumnsAtOnceRowsOnRequestAndTheFile)
{
    amounts();
    acts(1);
    const int akt = rows->akt(smeta, rows->month(5, 2));
    rows->volume(akt, line, 3);
    work->commit();
    auto view = open();
    EXPECT_EQ(view->findChild<QTabWidget *>(QStringLiteral("pcAktSmeta"))->tabText(4).trimmed(), QStringLiteral("%1")
                  .arg(view->aktMonthInfos().front().AktNum));
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrSvodRab"));
    auto *footer = view->findChild<GridFooter *>(QStringLiteral("dbgrSvodRabFooter"));
    ASSERT_TRUE(grid && footer);
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // 9 estimate columns, 3 for each of the two months, and 4 more: 19 in all. Rows appear only
    // after a refresh.
    EXPECT_EQ(grid->model()->columnCount(), 9 + 2 * 3 + 4);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Смета\nНаименование"));
    // The estimate's columns and each month's three stand under one upper title.
    auto *titles = qobject_cast<TwoLevelHeader *>(grid->horizontalHeader());
    ASSERT_TRUE(titles);
    // Column 4 is under the estimate title spanning 0..8. Column 13 is under the second month's
    // title spanning 12..14, since the first month has 9..11.
    EXPECT_EQ(titles->span(4), std::make_pair(0, 8));
    EXPECT_EQ(titles->span(13), std::make_pair(12, 14));

    view->findChild<QToolButton *>(QStringLiteral("butSvodRefresh"))->click();
    // The first line's two resources are numbered under it, "1.1" and so on.
    EXPECT_EQ(grid->model()->rowCount(), 4); // two lines, two resources; the footers stay under the grid
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("1.1"));
    // The estimate, the second month, done and difference amounts.
    const std::vector<std::pair<int, QString>> footers{
        {8, QStringLiteral("1\u00A0250,00")}, {11, "0,00"}, {14, "300,00"}, {16, "300,00"}, {18, "-950,00"}, {0, QString()}};
    for (const auto &[c, text] : footers)
        EXPECT_EQ(footer->text(c), text) << c;

    // The file button writes an .xlsx file and passes it to the opener once.
    view->findChild<QToolButton *>(QStringLiteral("butSvodFile"))->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(opened.front()));
}

TEST_F(AktSmetaTest, FootersSumTheLinesAndMaterialsAsTheyChange)
{
    amounts();
    auto view = open();
    auto *lines = view->findChild<QTableView *>(QStringLiteral("dbgrAktRab"));
    auto *linesFooter = view->findChild<GridFooter *>(QStringLiteral("dbgrAktRabFooter"));
    auto *materials = view->findChild<QTableView *>(QStringLiteral("dbgrAktMat"));
    auto *materialsFooter = view->findChild<GridFooter *>(QStringLiteral("dbgrAktMatFooter"));
    ASSERT_TRUE(lines && linesFooter && materials && materialsFooter);
    const int summa = column(lines, QStringLiteral("SUMMA"));
    // The SUMMA footer is 10 × 100 + 5 × 50 = 1 250. The KOL column has no footer.
    EXPECT_EQ(linesFooter->text(summa), QStringLiteral("1\u00A0250,00"));
    EXPECT_EQ(linesFooter->text(column(lines, QStringLiteral("KOL"))), QString());
    EXPECT_EQ(materialsFooter->text(column(materials, QStringLiteral("СУММА"))), QStringLiteral("19,75"));

    // Only the columns of the estimate's grids are shown, in their order.
    const QHeaderView *header = lines->horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(column(lines, QStringLiteral("KOD_AKT_SMETA"))));
    EXPECT_EQ(header->logicalIndex(0), column(lines, QStringLiteral("NUM")));
    EXPECT_EQ(header->logicalIndex(8), summa);

    ui.answer(UserInteraction::Button::Yes);
    view->findChild<QToolButton *>(QStringLiteral("butEditSmeta"))->click();
    ASSERT_TRUE(lines->model()->setData(lines->model()->index(0, summa), QStringLiteral("400")));
    EXPECT_EQ(linesFooter->text(summa), QStringLiteral("650,00"));
    EXPECT_EQ(ui.texts(), QStringList{"Редактировать смету?"});
}

TEST_F(AktSmetaTest, EditingIsAskedForAndEnded)
{
    auto view = open();
    auto *edit = view->findChild<QToolButton *>(QStringLiteral("butEditSmeta"));
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrAktRab"));
    ASSERT_TRUE(edit && grid);
    // The grid starts out not editable.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Cancel leaves the button unchecked and editing off. Yes checks it and turns editing on.
    ui.answer(UserInteraction::Button::Cancel);
    edit->click();
    EXPECT_FALSE(edit->isChecked());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    ui.answer(UserInteraction::Button::Yes);
    edit->click();
    EXPECT_TRUE(edit->isChecked());
    EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A second click ends editing without asking and reports "Редактирование завершено.", the last
    // entry checked below.
    edit->click();
    EXPECT_FALSE(edit->isChecked());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(ui.texts(), (QStringList{"Редактировать смету?", "Редактировать смету?", "Редактирование завершено."}));
}

TEST_F(AktSmetaTest, M29IsFilledFromItsTabAndDrawnByClass)
{
    acts(1);
    auto view = open();
    // M29 is filled only when its tab's refresh button is clicked. The rows are also written to
    // the M29_1 table.
    view->findChild<QToolButton *>(QStringLiteral("butM29Refresh"))->click();
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrM29_1"));
    ASSERT_TRUE(grid);
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid->model()->rowCount(), 3); // two lines, one local material
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM M29_1")), 3);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().join(u'\n').toStdString();

    // Work items black and bold, local materials green.
    const QAbstractItemModel *m29 = grid->model();
    EXPECT_EQ(cells(grid, QStringLiteral("Код строки")), (QStringList{"1", "1.1", "2"}));
    const int name = column(grid, QStringLiteral("Наименование видов работ, конструктивных элементов и материалов"));
    EXPECT_TRUE(m29->index(0, name).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m29->index(0, name).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(m29->index(1, name).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    EXPECT_FALSE(m29->index(1, name).data(Qt::FontRole).value<QFont>().bold());

    // Its columns, their titles and which of them the user edits; two lines of text to a row.
    const QString byMonth = QStringLiteral("Объем выполненных работ и нормативный расход материалов по месяцам\n");
    // Each title paired with whether its first-row cell is editable. Month columns share a first
    // title line and differ in the month name.
    const std::vector<std::pair<QString, bool>> editable{
        {QStringLiteral("Код строки"), false},
        {QStringLiteral("Код вида работ конструктивного элемента"), true},
        {QStringLiteral("Норма расхода материалов на ед.изм. работ (конструкт.элемента)\nКод"), false},
        {QStringLiteral("Объем работ и нормативная потребность материалов на объект"), true},
        {byMonth + QStringLiteral("январь"), true},
        {byMonth + QStringLiteral("март"), false},
        {byMonth + QStringLiteral("декабрь"), true}};
    for (const auto &[title, canEdit] : editable) {
        const int c = column(grid, title);
        ASSERT_GE(c, 0) << title.toStdString();
        EXPECT_EQ(bool(m29->flags(m29->index(0, c)) & Qt::ItemIsEditable), canEdit) << title.toStdString();
    }
    for (const char *hidden : {"KOD", "KOD_AKT_SMETA", "KODV"})
        EXPECT_TRUE(grid->isColumnHidden(column(grid, QLatin1String(hidden)))) << hidden;
    // Rows are tall enough for two lines of text.
    EXPECT_GE(grid->rowHeight(0), 2 * grid->fontMetrics().lineSpacing());
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("lbM29Year"))->text().isEmpty());
}

TEST_F(AktSmetaTest, ChosenRateReplacesTheLineAndItsResourcesAreShown)
{
    // A small norm base is written into the temp folder. ConnectDB returns an empty string when it
    // succeeds.
    NormBaseWriter::write(folder.path(), smallNormBase());
    TfmDMBaseNorm base;
    ASSERT_EQ(base.ConnectDB(folder.path()), QString());
    auto view = open(&base);
    auto *lines = view->findChild<QTableView *>(QStringLiteral("dbgrAktRab"));
    auto *resources = view->findChild<QTableView *>(QStringLiteral("dbgrAktRes"));
    auto *materials = view->findChild<QTableView *>(QStringLiteral("dbgrAktMat"));
    ASSERT_TRUE(lines && resources && materials);
    // With the first line current, its two resources are listed.
    lines->setCurrentIndex(lines->model()->index(0, 0));
    EXPECT_EQ(resources->model()->rowCount(), 2);

    // Two confirmations are queued: one for replacing the rate, one for changing acts that already
    // exist.
    ui.answer(UserInteraction::Button::Yes);
    ui.answer(UserInteraction::Button::Yes);
    whenModal<TfmFindRas>([](TfmFindRas *search) {
        search->findChild<QLineEdit *>(QStringLiteral("edKodE"))->setText(QStringLiteral("E1-1-1"));
        QTest::mouseClick(search->findChild<QPushButton *>(QStringLiteral("butFind")), Qt::LeftButton);
        QTest::mouseClick(search->findChild<QPushButton *>(QStringLiteral("butOk")), Qt::LeftButton);
    });
    view->findChild<QToolButton *>(QStringLiteral("butReplaceRate"))->click();

    EXPECT_EQ(ui.texts(), (QStringList{"Заменить расценку на другую?",
                                       "Замена расценки приведет к корректировке всех уже созданных актов. "
                                       "Продолжить замену?"}));
    EXPECT_EQ(lines->model()->index(0, column(lines, QStringLiteral("KODE"))).data().toString(), QStringLiteral("E1-1-1"));
    EXPECT_EQ(lines->currentIndex().row(), 0);
    // The rate's four resources at volume 10 times their norms, each with its material.
    QStringList codes = cells(resources, QStringLiteral("KODR"));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"000001", "021950", "030101", "999999"}));
    QStringList rashod = cells(resources, QStringLiteral("RASHOD"));
    rashod.sort();
    EXPECT_EQ(rashod, (QStringList{"0,02", "127,5", "15", "20"}));
    // One material row for each of the four resources.
    EXPECT_EQ(materials->model()->rowCount(), 4);
}

// A command that fails half way, its first statements done, leaves nothing behind: the
// cell edited next commits its own change and no part of the failed command.
TEST_F(AktSmetaTest, AFailedCommandLeavesNothingForTheNextCellEditToCommit)
{
    acts(1);
    // The trigger created for each case raises this exception, and its message text is later
    // looked for in what the user was shown.
    work->execute(QStringLiteral("CREATE EXCEPTION E_INJECTED 'Сбой посреди команды'"));
    work->commit();
    struct Case
    {
        const char *button;
        const char *stored; // values the failed command would change, stored first
        // Lets the command's first statements through and fails a later one.
        const char *fault;
        const char *kept; // what the failed command would have changed
    };
    // For each case: its button is pressed once to produce the rows, and the stored statement is
    // committed. Then a trigger is added that makes a later statement of the same command fail.
    const Case cases[] = {
        {"butM29Refresh", "UPDATE M29_1 SET KOD = KOD",
         "CREATE TRIGGER T_FAULT FOR M29_1 BEFORE INSERT AS BEGIN EXCEPTION E_INJECTED; END",
         "SELECT COUNT(*) FROM M29_1"},
    };
    auto view = open();
    auto *lines = view->findChild<QTableView *>(QStringLiteral("dbgrAktRab"));
    ASSERT_TRUE(lines);
    const int kol = column(lines, QStringLiteral("KOL"));
    // Each case writes volume + 1, so the value found by the second connection can only come from
    // this edit.
    int volume = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        view->findChild<QToolButton *>(QLatin1String(c.button))->click();
        work->execute(QLatin1String(c.stored));
        work->commit();
        // Must be above zero, so that a command that removed the rows would show up as a changed
        // count.
        const int before = count(QLatin1String(c.kept));
        ASSERT_GT(before, 0);
        work->execute(QLatin1String(c.fault));
        work->commit();
        // Cleared so that only the failed command's message is checked.
        ui.messages.clear();

        view->findChild<QToolButton *>(QLatin1String(c.button))->click();
        EXPECT_TRUE(ui.texts().join(u'\n').contains(QStringLiteral("Сбой посреди команды"))) << ui.texts().join(u'\n').toStdString();
        // No pending writes means the statements that ran before the failure were not left in the
        // transaction for a later commit.
        EXPECT_FALSE(work->hasPendingWrites());
        // This cell edit commits, and it must carry only its own change.
        ASSERT_TRUE(lines->model()->setData(lines->model()->index(0, kol), QString::number(++volume)));

        // A second connection sees only what was committed. The M29_1 count must be unchanged, and
        // KOL must have the new volume.
        auto other = db::Connection::open({folder.file(WorkTemplate::fileName())});
        db::Cursor kept = other->query(QLatin1String(c.kept));
        ASSERT_TRUE(kept.next());
        EXPECT_EQ(kept.toInt(0), before);
        db::Cursor edited = other->query(QStringLiteral("SELECT KOL FROM AKT_RAB WHERE KOD = ?"), {int32_t(line)});
        ASSERT_TRUE(edited.next());
        EXPECT_EQ(edited.toInt(0), volume);
        // The trigger is dropped so that the next case starts without it.
        work->execute(QStringLiteral("DROP TRIGGER T_FAULT"));
        work->commit();
    }
}

} // namespace
