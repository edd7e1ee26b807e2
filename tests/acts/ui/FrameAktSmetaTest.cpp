/*
 * Widget tests for the acts window's estimate frame, TfrmAktSmeta. The fixture creates an acts
 * database from the template and fills it through MonthRows with one estimate of two lines, the
 * first carrying two resources. acts() then adds one act per month to that estimate. open() builds
 * the frame on that estimate, sets a result opener that only records paths, and shows it. Each
 * test finds child widgets by object name and checks the month tabs, the summary grid and its
 * file, the edit toggle, and the M29 tab.
 */
#include "MonthRows.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/AktCalendar.h"
#include "acts/WorkTemplate.h"
#include "acts/ui/FrameAktSmeta.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An acts database with an estimate of two lines (the first with two resources) and acts
// in as many months as a test asks for.
class FrameAktSmetaTest : public ::testing::Test
{
protected:
    FrameAktSmetaTest()
    {
        WorkTemplate::create(folder.path(), {});
        work = db::Connection::open({folder.file(WorkTemplate::fileName())});
        rows = std::make_unique<MonthRows>(*work);
        smeta = rows->smeta();
        line = rows->rab(smeta, {1, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 100});
        rows->res(line, {QStringLiteral("021950"), QStringLiteral("10"), 0.5, 10, {}});
        rows->res(line, {QStringLiteral("030101"), QStringLiteral("37"), 0.2, 10, {}});
        rows->rab(smeta, {2, QStringLiteral("E1-1-2"), QStringLiteral("05"), 5, 50});
    }

    void acts(int count)
    {
        for (int m = 0; m < count; ++m)
            rows->akt(smeta, rows->month(5 + m / 12, m % 12 + 1));
        // Commits while keeping the transaction, so the frame sees the acts.
        work->commitRetaining();
    }

    std::unique_ptr<TfrmAktSmeta> open()
    {
        AktSmetaInfoRec info;
        info.Str.iKodAktStroyka = 1;
        info.Str.StrNum = QStringLiteral("7");
        info.Str.StrName = QStringLiteral("ШКОЛА");
        info.iKodSmeta = smeta;
        info.ibdb = work.get();
        info.Str.ResultDir = folder.file(QStringLiteral("RESULT"));
        auto view = std::make_unique<TfrmAktSmeta>(info, calendar, nullptr, ui);
        // Records each result path instead of opening the file.
        view->setResultOpener([this](const QString &path) { opened << path; });
        view->show();
        return view;
    }

    int count(const QString &sql)
    {
        db::Cursor c = work->query(sql);
        // Gives -1 when the query returns no row.
        return c.next() ? c.toInt(0) : -1;
    }

    TempFolder folder;
    std::unique_ptr<db::Connection> work;
    std::unique_ptr<MonthRows> rows;
    AktCalendar calendar;
    ScriptedInteraction ui;
    QStringList opened;
    int smeta = 0, line = 0;
};

TEST_F(FrameAktSmetaTest, SeventeenActsGiveSixteenMonthTabs)
{
    acts(17);
    auto view = open();
    auto *pages = view->findChild<QTabWidget *>(QStringLiteral("pcAktSmeta"));
    ASSERT_TRUE(pages);
    // Four fixed tabs plus sixteen month tabs reach the page limit, so the seventeenth act gets no
    // tab and the last month tab sits at index 19.
    EXPECT_EQ(pages->count(), TfrmAktSmeta::MaxPages);
    EXPECT_EQ(view->ActiveAktMonthCount(), 16);
    const QStringList fixed{"Смета", "Ресурсы", "Свод", "М29"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->tabText(i), fixed[i]);
    EXPECT_EQ(view->aktMonthInfos().back().pcIndex, 19);
    // With the pages full, another month tab is refused without any message.
    EXPECT_FALSE(view->CreateAktMonthTabSheet({}));
    EXPECT_TRUE(ui.messages.empty());
    // A new estimate gets its five total rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ITOG_AKT_SMETA WHERE KOD_AKT_SMETA = %1").arg(smeta)), 5);
}

TEST_F(FrameAktSmetaTest, SummaryColumnsAtOnceRowsOnRequestAndTheFile)
{
    acts(2);
    auto view = open();
    // The first month tab, right after the four fixed ones, is titled with that act's number.
    EXPECT_EQ(view->findChild<QTabWidget *>(QStringLiteral("pcAktSmeta"))->tabText(4).trimmed(), QStringLiteral("%1")
                  .arg(view->aktMonthInfos().front().AktNum));
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrSvodRab"));
    ASSERT_TRUE(grid);
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // The columns are laid out at once: 9 + 2 × 3 + 4 = 19, with the middle term following the two
    // acts.
    EXPECT_EQ(grid->model()->columnCount(), 9 + 2 * 3 + 4);
    EXPECT_EQ(grid->model()->rowCount(), 1); // the footers alone
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Смета\nНаименование"));

    view->findChild<QToolButton *>(QStringLiteral("butSvodRefresh"))->click();
    EXPECT_EQ(grid->model()->rowCount(), 5); // two lines, two resources, the footers
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("1.1"));

    // The summary is written as an .xlsx file, and its path is handed to the result opener.
    view->findChild<QToolButton *>(QStringLiteral("butSvodFile"))->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(opened.front()));
}

TEST_F(FrameAktSmetaTest, EditingIsAskedForAndEnded)
{
    auto view = open();
    auto *edit = view->findChild<QToolButton *>(QStringLiteral("butEditSmeta"));
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrAktRab"));
    ASSERT_TRUE(edit && grid);
    // The grid stays read-only until editing is confirmed. Cancel leaves the button unchecked, Yes
    // checks it, and a further click ends editing with a message.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    ui.answer(UserInteraction::Button::Cancel);
    edit->click();
    EXPECT_FALSE(edit->isChecked());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    ui.answer(UserInteraction::Button::Yes);
    edit->click();
    EXPECT_TRUE(edit->isChecked());
    EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    edit->click();
    EXPECT_FALSE(edit->isChecked());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(ui.texts(), (QStringList{"Редактировать смету?", "Редактировать смету?", "Редактирование завершено."}));
}

TEST_F(FrameAktSmetaTest, M29IsFilledFromItsTab)
{
    acts(1);
    auto view = open();
    view->findChild<QToolButton *>(QStringLiteral("butM29Refresh"))->click();
    auto *grid = view->findChild<QTableView *>(QStringLiteral("dbgrM29_1"));
    ASSERT_TRUE(grid);
    // Refreshing the tab also stores the same three rows in M29_1, and no message is shown.
    EXPECT_EQ(grid->model()->rowCount(), 3); // two lines, one local material
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM M29_1")), 3);
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().join(u'\n').toStdString();
}

} // namespace
