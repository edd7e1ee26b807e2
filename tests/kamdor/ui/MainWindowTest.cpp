/*
 * Exercises the main window end to end through MainWindowFixture. It covers the tree of projects,
 * objects and estimates, the commands enabled for each selected level, creating and deleting tree
 * rows through their dialogs, estimate tabs, panel widths, start-up warnings and shutdown. Each
 * test fills the store with ConstructionRows before start and then drives the window through its
 * actions and tree controller. It reads back the tree model, the widgets, the recorded user
 * messages and, where needed, the database through a new connection. answerTreeDialog must be
 * called before the create action, because it queues the answer for the modal dialog that action
 * opens.
 */
#include "ui/MainWindowFixture.h"
#include "ui/WhenModal.h"

#include "estimates/ConstructionTree.h"
#include "acts/ui/register/AktPage.h"
#include "acts/ui/workspace/AktWorkTabs.h"
#include "estimates/ui/FrameLoadSmeta.h"
#include "estimates/ui/LoadSmetaTabs.h"
#include "kamdor/ui/MainActions.h"
#include "estimates/ui/SmetaPage.h"
#include "estimates/ui/SmetaTreeController.h"

#include <QLabel>
#include "estimates/ui/TreeInfoPages.h"
#include "estimates/ui/TreeItemEdit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Finds the tree view by its object name, so renaming the view affects every helper here.
QTreeView *treeView(const MainWindowFixture &f)
{
    return f.window->findChild<QTreeView *>("dbgrTreeSmeta");
}

// Gets the model index of a node id and column from the construction tree's model, then reads the
// display text through the view's model, so the test sees what the tree shows.
QString cell(const MainWindowFixture &f, int id, int column)
{
    const QModelIndex i = f.window->constructionTree()->mtbSmetaTree().indexOfId(id, column);
    return treeView(f)->model()->data(i).toString();
}

void select(MainWindowFixture &f, TreeLevel level, int kod)
{
    // ASSERT in a void helper only leaves the helper: the test is marked failed but goes on.
    ASSERT_TRUE(f.window->treeController().selectNode(level, kod));
}

// Types a name into the dialog of a new tree row and presses "Ок" (or "Отмена").
void answerTreeDialog(const QString &name, bool ok)
{
    whenModal<TfmTreeItemEdit>([name, ok](TfmTreeItemEdit *d) {
        d->findChild<QLineEdit *>("edName")->setText(name);
        d->findChild<QPushButton *>(ok ? "butOk" : "butCancel")->click();
    });
}

// Holds the keys ConstructionRows returns for the rows smallTree creates: one project, two
// objects, and estimates a and b, both under first.
struct Keys
{
    int project, first, second, a, b;
};

// Builds one project with objects Первый and Второй, and two estimates under Первый whose third
// argument sets the status, 1 and 2 here. k is returned right after fill, so fill has to run the
// callback before it returns.
Keys smallTree(MainWindowFixture &f)
{
    Keys k{};
    f.fill([&k](ConstructionRows &rows, db::Connection &) {
        k.project = rows.stroyka("Стройка");
        k.first = rows.obekt(k.project, "Первый");
        k.second = rows.obekt(k.project, "Второй");
        k.a = rows.smeta(k.first, "А", 1);
        k.b = rows.smeta(k.first, "Б", 2);
    });
    return k;
}

} // namespace

TEST(MainWindow, StartsOnTheActsPageWithTheTreeMenusAndObjectNames)
{
    MainWindowFixture f;
    smallTree(f);
    f.start();
    EXPECT_EQ(f.window->pcMain->currentWidget(), f.window->findChild<QWidget *>("tsAkt"));
    QStringList menus;
    for (QAction *a : f.window->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Файл", "Смета", "Акт", "Справочники", "Сервис", "Помощь"}));
    for (const char *name : {"pcMain", "tsSmeta", "tsAkt", "pcSmetaView", "pcTreeInfo", "plTsSmetaStroyka",
                             "plTsAktStroyka", "dbgAktStroyka", "sbMain", "fmConfig", "cbShowRazdel"})
        EXPECT_TRUE(f.window->findChild<QObject *>(name)) << name;
    auto *kamdor = f.window->findChild<QAction *>("actLoadSmetaKamdor");
    ASSERT_TRUE(kamdor);
    EXPECT_EQ(kamdor->text(), "Загрузить смету подготовленую для &Kamdor");
    EXPECT_EQ(kamdor->toolTip(), "Загрузить смету подготовленую для Kamdor");
    EXPECT_EQ(f.window->findChild<QAction *>("actSmetaProcessing")->text(), "Обрабртать Смету");
    EXPECT_EQ(f.window->GlobalVar().ResultDir, f.dir.path() + "/RESULT");
    EXPECT_EQ(f.window->GlobalVar().ROUND_NUMBER, 6);

    // Node numbers 1 (project), 2 (object), 3, 4 (estimates), 5 (object), with their status texts.
    const auto &nodes = f.window->constructionTree()->mtbSmetaTree().nodes();
    // Nodes come in load order: the project is id 1, Первый is 2 with estimates 3 and 4, and
    // Второй is 5. The parent list 0,1,2,2,1 encodes that nesting.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ((std::vector<int>{nodes[0].IDPARENT, nodes[1].IDPARENT, nodes[2].IDPARENT, nodes[3].IDPARENT,
                                nodes[4].IDPARENT}),
              (std::vector<int>{0, 1, 2, 2, 1}));
    EXPECT_EQ(cell(f, 5, SmetaTreeModel::ColName), "Второй");
    // An object row has an empty status, while estimates with status 1 and 2 show Загружен and
    // Обработан.
    EXPECT_EQ(cell(f, 2, SmetaTreeModel::ColStatusName), "");
    EXPECT_EQ(cell(f, 3, SmetaTreeModel::ColStatusName), "Загружен");
    EXPECT_EQ(cell(f, 4, SmetaTreeModel::ColStatusName), "Обработан");
    // A normal start raises no message box.
    EXPECT_TRUE(f.ui.messages.empty()) << f.ui.texts().join(" | ").toStdString();
}

TEST(MainWindow, ShowsALongNameCutToOneHundredCharactersAndNewEstimatesWithoutData)
{
    MainWindowFixture f;
    f.fill([](ConstructionRows &rows, db::Connection &) {
        // The project name is 250 characters and must show as its first 100. The estimate made
        // without a status shows Нет данных.
        rows.smeta(rows.obekt(rows.stroyka(QString(250, u'Я')), "О"), "С");
    });
    f.start();
    EXPECT_EQ(cell(f, 1, SmetaTreeModel::ColName), QString(100, u'Я'));
    EXPECT_EQ(cell(f, 3, SmetaTreeModel::ColStatusName), "Нет данных");
}

TEST(MainWindow, CommandsAndInformationPagesFollowTheSelectedLevel)
{
    MainWindowFixture f;
    const Keys k = smallTree(f);
    f.start();
    const MainActions &a = f.window->actions();
    auto *info = f.window->findChild<TreeInfoPages *>("pcTreeInfo");
    // Each case gives the level and key to select, the info page expected, and which commands must
    // be enabled. The create commands and settings stay enabled at every level.
    struct Case
    {
        TreeLevel level;
        int kod;
        const char *page;
        bool akt, smeta, delStroyka, delObekt, delSmeta;
    };
    const Case cases[] = {{TreeLevel::Stroyka, k.project, "tsInfoStroyka", true, false, true, false, false},
                          {TreeLevel::Obekt, k.second, "tsInfoObekt", false, false, false, true, false},
                          {TreeLevel::Smeta, k.b, "tsInfoSmeta", false, true, false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        select(f, c.level, c.kod);
        EXPECT_EQ(a.actCreateAktStroyka->isEnabled(), c.akt);
        for (QAction *s : {a.actLoadSmetaExcel, a.actLoadSmetaKamdor, a.actSmetaProcessing, a.actSmSmetaView})
            EXPECT_EQ(s->isEnabled(), c.smeta) << s->objectName().toStdString();
        EXPECT_EQ(a.actDeleteStroyka->isEnabled(), c.delStroyka);
        EXPECT_EQ(a.actDeleteObekt->isEnabled(), c.delObekt);
        EXPECT_EQ(a.actDeleteSmeta->isEnabled(), c.delSmeta);
        for (QAction *always : {a.actCreateNewStroyka, a.actCreateNewObekt, a.actCreateNewSmeta, a.actConfig})
            EXPECT_TRUE(always->isEnabled());
        EXPECT_EQ(info->currentWidget()->objectName(), c.page);
    }
    // The loop ends on estimate b, so its page shows name Б and status 2. The object page shows
    // the estimate's own object Первый, although Второй was selected earlier.
    EXPECT_EQ(f.window->findChild<QLineEdit *>("dbeSmetaName")->text(), "Б");
    EXPECT_EQ(f.window->findChild<QLineEdit *>("dbeSmetaStatus")->text(), "2");
    // The object and project pages stand on the estimate's own object and project.
    EXPECT_EQ(f.window->findChild<QLineEdit *>("dbeObektName")->text(), "Первый");
    EXPECT_TRUE(f.window->findChild<QLineEdit *>("dbeStroykaKod")->isReadOnly());
}

TEST(MainWindow, CreatesProjectObjectAndEstimateThroughTheirDialogs)
{
    MainWindowFixture f;
    f.start();
    const MainActions &a = f.window->actions();
    EXPECT_FALSE(a.actDeleteStroyka->isEnabled());

    // A cancelled dialog adds no row. Creating works even on the empty tree this test starts with.
    answerTreeDialog("Отменённая", false);
    a.actCreateNewStroyka->trigger();
    EXPECT_TRUE(f.window->constructionTree()->mtbSmetaTree().nodes().empty());

    answerTreeDialog("Новая стройка", true);
    a.actCreateNewStroyka->trigger();
    answerTreeDialog("Новый объект", true);
    a.actCreateNewObekt->trigger();
    answerTreeDialog("Новая смета", true);
    a.actCreateNewSmeta->trigger();

    const auto &nodes = f.window->constructionTree()->mtbSmetaTree().nodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].NAME, "Новая смета");
    // The new estimate hangs under node 2, the object created just before it.
    EXPECT_EQ(nodes[2].IDPARENT, 2);
    const SmetaTreeNode *current = f.window->treeController().currentNode();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->ID, 3); // the new estimate is selected
    EXPECT_EQ(cell(f, 3, SmetaTreeModel::ColStatusName), "Нет данных");
    EXPECT_TRUE(a.actLoadSmetaExcel->isEnabled());

    auto c = f.connect();
    // The join checks that the rows reached the store with the right parent keys, not only the
    // model.
    db::Cursor rows = c->query("SELECT S.NAME, O.NAME, P.NAME FROM SMETA S JOIN OBEKT O ON O.KOD = S.KOD_OBEKT "
                               "JOIN STROYKA P ON P.KOD = O.KOD_STROYKA");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.toString(1), "Новый объект");
    EXPECT_EQ(rows.toString(2), "Новая стройка");
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(MainWindow, DeletesOnlyWhenAnsweredYesAndSelectsTheParent)
{
    MainWindowFixture f;
    const Keys k = smallTree(f);
    f.start();
    const MainActions &a = f.window->actions();
    select(f, TreeLevel::Smeta, k.a);
    // The No answer is queued before the trigger, and the tree still has all five nodes
    // afterwards.
    f.ui.answer(UserInteraction::Button::No);
    a.actDeleteSmeta->trigger();
    EXPECT_EQ(f.window->constructionTree()->mtbSmetaTree().nodes().size(), 5u);

    f.ui.answer(UserInteraction::Button::Yes);
    a.actDeleteSmeta->trigger();
    EXPECT_EQ(f.ui.texts(), (QStringList{"Удалить Смету?", "Удалить Смету?"}));
    EXPECT_EQ(f.window->constructionTree()->mtbSmetaTree().nodes().size(), 4u);
    ASSERT_TRUE(f.window->treeController().currentNode());
    // After estimate a is deleted, its parent object Первый is selected, so object delete turns on
    // and estimate delete turns off.
    EXPECT_EQ(f.window->treeController().currentNode()->KOD, k.first);
    EXPECT_TRUE(a.actDeleteObekt->isEnabled());
    EXPECT_FALSE(a.actDeleteSmeta->isEnabled());

    // A delete command of another level does nothing on this node.
    a.actDeleteStroyka->trigger();
    // No new confirmation is asked: the count stays at the two from before.
    EXPECT_EQ(f.ui.messages.size(), 2u);

    select(f, TreeLevel::Stroyka, k.project);
    f.ui.answer(UserInteraction::Button::Yes);
    a.actDeleteStroyka->trigger();
    EXPECT_EQ(f.ui.texts().last(), "Удалить Стройку?");
    // Deleting the project removes its objects and estimates too. The tree is empty and the three
    // tables count zero rows together.
    EXPECT_TRUE(f.window->constructionTree()->mtbSmetaTree().nodes().empty());
    EXPECT_FALSE(a.actDeleteStroyka->isEnabled());
    EXPECT_FALSE(a.actCreateAktStroyka->isEnabled());
    auto c = f.connect();
    db::Cursor count = c->query("SELECT (SELECT COUNT(*) FROM STROYKA) + (SELECT COUNT(*) FROM OBEKT) + "
                                "(SELECT COUNT(*) FROM SMETA) FROM RDB$DATABASE");
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.toInt(0), 0);
}

TEST(MainWindow, OpensAnEstimateOnceAndAtMostNineTabs)
{
    MainWindowFixture f;
    std::vector<int> estimates;
    f.fill([&estimates](ConstructionRows &rows, db::Connection &) {
        const int o = rows.obekt(rows.stroyka("С"), "О");
        // Ten estimates under one object, one more than the nine estimate slots.
        for (int i = 1; i <= 10; ++i)
            estimates.push_back(rows.smeta(o, QStringLiteral("Смета %1").arg(i)));
    });
    f.start();
    auto *pcSmetaView = f.window->findChild<QTabWidget *>("pcSmetaView");

    // A double click on an estimate node opens it.
    select(f, TreeLevel::Smeta, estimates[0]);
    QTreeView *view = treeView(f);
    emit view->doubleClicked(view->currentIndex());
    // The first estimate opens a second tab at index 1, titled with the number 1 and its name.
    EXPECT_EQ(pcSmetaView->count(), 2);
    EXPECT_EQ(pcSmetaView->tabText(1), "1-Смета 1");
    EXPECT_EQ(f.window->GetActiveLoadSmeta(), 1);
    auto *frame = qobject_cast<TfrmLoadSmeta *>(pcSmetaView->currentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->info().iKodSmeta, estimates[0]);
    EXPECT_EQ(frame->info().pcIndex, 1);

    // Opening the same estimate again shows one information message with no icon and adds no tab.
    f.window->OpenLoadSmeta(estimates[0]);
    EXPECT_EQ(f.ui.texts(), QStringList{"Смета уже открыта."});
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::None);
    EXPECT_EQ(pcSmetaView->count(), 2);

    for (size_t i = 1; i < estimates.size(); ++i)
        f.window->OpenLoadSmeta(estimates[i]);
    // With nine estimates counted, the tenth goes to slot 0 and the tab count stays at ten, with
    // no further message. GetActiveLoadSmeta then follows the current tab index.
    EXPECT_EQ(pcSmetaView->count(), 10);
    EXPECT_EQ(f.window->loadSmetaTabs().ActiveLoadSmetaCount(), 9);
    EXPECT_EQ(f.window->loadSmetaTabs().slotOf(estimates[9]), 0);
    EXPECT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.window->GetActiveLoadSmeta(), 9);
    pcSmetaView->setCurrentIndex(4);
    EXPECT_EQ(f.window->GetActiveLoadSmeta(), 4);
    pcSmetaView->setCurrentIndex(0);
    EXPECT_EQ(f.window->GetActiveLoadSmeta(), 0);

    // Nodes that are not estimates open nothing.
    select(f, TreeLevel::Obekt, f.window->constructionTree()->mtbSmetaTree().nodes()[1].KOD);
    emit view->doubleClicked(view->currentIndex());
    EXPECT_EQ(pcSmetaView->count(), 10);
}

TEST(MainWindow, LeftPanelsTakeHalfTheEstimatePageRoundedToEven)
{
    MainWindowFixture f;
    f.start(1000, 700);
    auto *smetaPage = f.window->findChild<QWidget *>("tsSmeta");
    auto *aktPage = f.window->findChild<QWidget *>("tsAkt");
    auto *smetaPanel = f.window->findChild<QWidget *>("plTsSmetaStroyka");
    auto *aktPanel = f.window->findChild<QWidget *>("plTsAktStroyka");
    bool sawHalfDown = false, sawHalfUp = false;
    // Four consecutive widths give page widths in every remainder mod 4, so both odd cases are
    // met. For example, w=1001 gives 500.5, which rounds down to 500 (w%4==1), and w=1003 gives
    // 501.5, which rounds up to 502 (w%4==3).
    for (int width = 1001; width <= 1004; ++width) {
        f.window->resize(width, 700);
        const int w = aktPage->width();
        sawHalfDown |= w % 4 == 1;
        sawHalfUp |= w % 4 == 3;
        const int expected = int(std::nearbyint(w / 2.0)); // the default rounding: a half to even
        EXPECT_EQ(aktPanel->width(), expected) << w;
        // The estimate page is shown in turn so its layout is computed at the same width before
        // its panel is read.
        f.window->pcMain->setCurrentWidget(smetaPage);
        EXPECT_EQ(smetaPage->width(), w);
        EXPECT_EQ(smetaPanel->width(), expected) << w;
        f.window->pcMain->setCurrentWidget(aktPage);
    }
    EXPECT_TRUE(sawHalfDown && sawHalfUp);
}

TEST(MainWindow, TheNormativeBaseWarningOfTheStartIsInTheStatusBar)
{
    MainWindowFixture f;
    // No normative base beside the working folder: the start goes on and says why.
    f.start();
    // The first status text is the one in the status bar panel, and it is not shown as a message
    // box.
    ASSERT_FALSE(f.ui.statuses.isEmpty());
    EXPECT_FALSE(f.ui.statuses.front().isEmpty());
    EXPECT_EQ(f.window->sbMainPanel->text(), f.ui.statuses.front());
    EXPECT_TRUE(f.ui.messages.empty());
}

TEST(MainWindow, AMissingStoreIsToldAndTheWindowOpensEmpty)
{
    // With false the fixture starts without a store, and a single connection error with an error
    // icon follows.
    MainWindowFixture f(false);
    f.start();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.ui.messages[0].text.startsWith("Ошибка соединения с базой данных"));
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_EQ(f.window->constructionTree(), nullptr);
    EXPECT_EQ(treeView(f)->model(), nullptr);
    const MainActions &a = f.window->actions();
    EXPECT_FALSE(a.actCreateNewStroyka->isEnabled());
    EXPECT_FALSE(a.actDeleteStroyka->isEnabled());
    // Opening an estimate and creating a project without a store do nothing and add no message,
    // and the window still closes.
    f.window->OpenLoadSmeta(1);
    a.actCreateNewStroyka->trigger();
    EXPECT_EQ(f.ui.messages.size(), 1u);
    EXPECT_TRUE(f.window->close());
}

TEST(MainWindow, ClosingActsAsksAndClosingTheWindowShutsTheStoreDown)
{
    MainWindowFixture f;
    f.start();
    AktWorkTabs &akts = f.window->aktWorkTabs();
    // Act tabs are numbered from 1 and added to pcMain beside its two pages, making four.
    EXPECT_EQ(akts.open(new QWidget, "1-Первая"), 1);
    EXPECT_EQ(akts.open(new QWidget, "2-Вторая"), 2);
    EXPECT_EQ(f.window->pcMain->count(), 4);

    f.ui.answer(UserInteraction::Button::No);
    f.window->actions().actCloseAktWork->trigger();
    EXPECT_EQ(akts.ActiveAktWorkCount(), 2);
    f.ui.answer(UserInteraction::Button::Yes);
    f.window->actions().actCloseAktWork->trigger();
    EXPECT_EQ(f.ui.texts(), (QStringList{"Закрыть все акты?", "Закрыть все акты?"}));
    EXPECT_EQ(f.ui.messages[0].icon, UserInteraction::Icon::Warning);
    EXPECT_EQ(akts.ActiveAktWorkCount(), 0);
    // Closing all acts leaves the two pages, puts tsAkt in front, and numbering starts again at 1.
    EXPECT_EQ(f.window->pcMain->count(), 2);
    EXPECT_EQ(f.window->pcMain->currentWidget()->objectName(), "tsAkt");
    EXPECT_EQ(akts.open(new QWidget, "1-Снова"), 1);

    f.window->ShowStatusMessage("Копирование сметы 3");
    EXPECT_EQ(f.window->findChild<QLabel *>("sbMainPanel")->text(), "Копирование сметы 3");

    // Exit disconnects the store and removes the act tab opened after the close, leaving two
    // pages.
    f.window->actions().actExit->trigger();
    EXPECT_FALSE(f.dm->isConnected());
    EXPECT_EQ(f.window->pcMain->count(), 2);
}
