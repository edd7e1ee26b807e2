/*
 * Checks TfrmAktWork, the workspace of one project. It is opened both from the register through
 * the main window and directly from Workspace::info() over the fixture's file, data module and
 * scripted ui. rowOfLevel gives the first tree node at a level (1 is the object, 2 an estimate in
 * these tests), or an invalid index. The tests cover the first tabs and trees, adding and deleting
 * months, how clicked tree rows set the estimate actions and the current object, the cap on
 * estimate views, passing new coefficients to the views and the database, and reports that need a
 * chosen month and object.
 */
#include "ActsWorkspaceFixture.h"
#include "ui/WhenModal.h"

#include "acts/AktTreeModel.h"
#include "acts/WorkTemplate.h"
#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/dialogs/AktKoof.h"
#include "acts/ui/smeta/AktSmeta.h"
#include "acts/ui/workspace/AktWork.h"
#include "acts/ui/dialogs/CreateAktMonth.h"
#include "common/db/Statement.h"
#include "kamdor/ui/MainActions.h"
#include "reports/ReportTemplates.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Button = UserInteraction::Button;

// Searches in nodes() order and returns the first match.
QModelIndex rowOfLevel(const AktTreeModel &model, int level)
{
    for (const AktTreeNode &node : model.nodes())
        if (node.LEVEL == level)
            return model.indexOfId(node.ID);
    return {};
}

} // namespace

TEST(AktWorkFrame, OpensFromTheRegisterWithTheProjectShown)
{
    Workspace w;
    w.f.window->actions().actOpenAktWork->trigger();
    auto *frame = qobject_cast<TfrmAktWork *>(w.f.window->pcMain->currentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(w.f.window->pcMain->tabText(2), "1 Акт Школа №7");
    EXPECT_EQ(frame->edStrName->text(), "Школа №7");
    EXPECT_TRUE(frame->edStrName->isReadOnly());
    EXPECT_EQ(frame->aktStroyInfo().KolRound, 6);
    EXPECT_EQ(frame->pcAkt->count(), 2);
    EXPECT_EQ(frame->pcAkt->tabText(1), "Информация");
    // Before any month exists, the tree has one top row, the object, and two columns.
    EXPECT_EQ(frame->aktViewModel()->rowCount(), 1);
    EXPECT_EQ(frame->aktViewModel()->columnCount(), 2);
    EXPECT_EQ(frame->dbgrMonth->model()->rowCount(), 0);
    EXPECT_FALSE(frame->actDeleteMonth->isEnabled());
    // The contract tree has three top items. The second, "Заказчик", has nine children.
    ASSERT_EQ(frame->tvDogovor->topLevelItemCount(), 3);
    EXPECT_EQ(frame->tvDogovor->topLevelItem(1)->text(0), "Заказчик");
    EXPECT_EQ(frame->tvDogovor->topLevelItem(1)->childCount(), 9);
    EXPECT_TRUE(w.f.ui.texts().isEmpty()) << w.f.ui.texts().join('\n').toStdString();
}

TEST(AktWorkFrame, NewMonthThroughItsDialogAddsAColumnAndRefusesTheSameMonth)
{
    Workspace w;
    // Built directly, without the main window's tabs.
    TfrmAktWork frame(w.info(), {w.file}, *w.f.dm, w.f.ui);
    // The tester checks the model's consistency while months add and remove columns.
    QAbstractItemModelTester tester(frame.aktViewModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    w.f.ui.answer(Button::Yes);
    whenModal<TfmCreateAktMonth>([](TfmCreateAktMonth *d) {
        d->cbYear->setCurrentText("2010");
        d->cbMonth->setCurrentText("Март");
        d->accept();
    });
    frame.actNewMonth->trigger();
    EXPECT_EQ(frame.dbgrMonth->model()->rowCount(), 1);
    EXPECT_EQ(frame.dbgrMonth->model()->index(0, 2).data().toString(), "МАРТ");
    // Each month adds a column headed by its name: 2 columns become 3, and the new one is "МАРТ".
    EXPECT_EQ(frame.aktViewModel()->columnCount(), 3);
    EXPECT_EQ(frame.aktViewModel()->headerData(2, Qt::Horizontal).toString(), "МАРТ");
    EXPECT_TRUE(frame.actDeleteMonth->isEnabled());

    // The dialog starts on the month after the last one.
    w.f.ui.answer(Button::Yes);
    QString preselected;
    whenModal<TfmCreateAktMonth>([&](TfmCreateAktMonth *d) {
        preselected = d->cbYear->currentText() + " " + d->cbMonth->currentText();
        d->cbMonth->setCurrentText("Март");
        d->accept();
    });
    frame.actNewMonth->trigger();
    // After March 2010 the dialog suggests April. Choosing March again is refused and no row is
    // added.
    EXPECT_EQ(preselected, "2010 Апрель");
    EXPECT_EQ(w.f.ui.texts().last(), "Месяц уже существует.");
    EXPECT_EQ(frame.dbgrMonth->model()->rowCount(), 1);

    w.f.ui.answer(Button::Yes);
    // Deleting the month removes its column again, back to 2.
    frame.actDeleteMonth->trigger();
    EXPECT_EQ(frame.dbgrMonth->model()->rowCount(), 0);
    EXPECT_EQ(frame.aktViewModel()->columnCount(), 2);
}

TEST(AktWorkFrame, ClickedRowsSetTheEstimateActionsAndTheCurrentObject)
{
    Workspace w;
    TfrmAktWork frame(w.info(), {w.file}, *w.f.dm, w.f.ui);
    const QModelIndex smeta = rowOfLevel(*frame.aktViewModel(), 2);
    // Emitting clicked stands in for a mouse click on that row.
    emit frame.dbtvAkt->clicked(smeta);
    EXPECT_TRUE(frame.actOpenSmeta->isEnabled());
    EXPECT_TRUE(frame.actDeleteSmeta->isEnabled());
    emit frame.dbtvAkt->clicked(rowOfLevel(*frame.aktViewModel(), 1));
    EXPECT_FALSE(frame.actOpenSmeta->isEnabled());
    EXPECT_EQ(frame.aktObektInfo().ObName, "Школа");
    ExcelAktInfoRec header;
    frame.InitAktInfo(header);
    EXPECT_EQ(header.StrKod, "1");
    EXPECT_EQ(header.ObjectName, "Школа");
    EXPECT_TRUE(header.SmetaKod.isEmpty());

    frame.dbtvAkt->setCurrentIndex(smeta);
    emit frame.dbtvAkt->clicked(smeta);
    frame.actOpenSmeta->trigger();
    ASSERT_EQ(frame.pcAkt->count(), 3);
    // The caption is the view's number, a hyphen and the estimate name.
    EXPECT_EQ(frame.pcAkt->tabText(2), "1-Смета 1");
    EXPECT_EQ(frame.smetaViewInfo(0).Ob.ObName, "Школа");

    emit frame.dbtvAkt->clicked(smeta);
    w.f.ui.answer(Button::Yes);
    // Deleting needs two confirmations. Afterwards the object has one estimate left.
    w.f.ui.answer(Button::Yes);
    frame.actDeleteSmeta->trigger();
    EXPECT_EQ(frame.aktViewModel()->rowCount(frame.aktViewModel()->index(0, 0)), 1);
    // A view of the deleted estimate stays open.
    EXPECT_EQ(frame.pcAkt->count(), 3);
}

TEST(AktWorkFrame, AtMostTwentyEightEstimateViewsAreOpen)
{
    // 30 estimates. kMaxAktPages limits pcAkt to 2 fixed tabs plus 28 views.
    Workspace w(30);
    TfrmAktWork frame(w.info(), {w.file}, *w.f.dm, w.f.ui);
    w.f.ui.answer(Button::Yes);
    frame.actOpenAllSmeta->trigger();
    EXPECT_EQ(frame.pcAkt->count(), TfrmAktWork::kMaxAktPages);
    EXPECT_EQ(frame.smetaViewCount(), 28);
    // Views are opened in NUM text order: 1, 10–19 (11 views so far), 2, 20–29 (22), 3, 30 (24),
    // then 4–7. So the 28th view is "Смета 7".
    EXPECT_EQ(frame.pcAkt->tabText(29), "28-Смета 7");
    EXPECT_FALSE(frame.CreateAktSmetaTabSheet(1));

    // Estimates in NUM order: 1, 10 … 19, 2, 20 … 29, 3, 30, 4 … 7.
    frame.pcAkt->setCurrentIndex(0);
    frame.actCloseSmeta->trigger();
    EXPECT_EQ(frame.smetaViewCount(), 28);
    frame.pcAkt->setCurrentIndex(5);
    frame.actCloseSmeta->trigger();
    EXPECT_EQ(frame.smetaViewCount(), 27);
    EXPECT_TRUE(frame.CreateAktSmetaTabSheet(1));

    // Closing all asks first. No keeps all 28, and Yes leaves only the 2 fixed tabs.
    w.f.ui.answer(Button::No);
    frame.actCloseAllSmeta->trigger();
    EXPECT_EQ(frame.smetaViewCount(), 28);
    w.f.ui.answer(Button::Yes);
    frame.actCloseAllSmeta->trigger();
    EXPECT_EQ(frame.smetaViewCount(), 0);
    EXPECT_EQ(frame.pcAkt->count(), 2);
    // mid(1) skips the question asked when all estimates were opened.
    EXPECT_EQ(w.f.ui.texts().mid(1), QStringList({"Закрыть все сметы?", "Закрыть все сметы?"}));
}

TEST(AktWorkFrame, NewCoefficientsReachEveryOpenEstimateViewAndTheRegister)
{
    Workspace w;
    TfrmAktWork frame(w.info(), {w.file}, *w.f.dm, w.f.ui);
    ASSERT_TRUE(frame.CreateAktSmetaTabSheet(1));
    ASSERT_TRUE(frame.CreateAktSmetaTabSheet(2));

    // New coefficients are entered and accepted.
    whenModal<TfmAktKoof>([](TfmAktKoof *d) {
        d->edit("SkladMat")->setText("3");
        d->edit("zRisk")->setText("2");
        d->accept();
    });
    frame.actIData->trigger();
    EXPECT_EQ(frame.aktStroyInfo().Koof.SkladMat, 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(frame.smetaViewInfo(i).Str.currentKoof().SkladMat, 3);
        EXPECT_EQ(frame.smetaViewInfo(i).Str.currentKoof().zRisk, 2);
    }
    // The views themselves calculate with them.
    const QList<QWidget *> views = frame.findChildren<QWidget *>("frmAktSmeta");
    ASSERT_EQ(views.size(), 2);
    for (QWidget *view : views)
        EXPECT_EQ(dynamic_cast<TfrmAktSmeta *>(view)->aktSmetaInfo().Str.currentKoof().SkladMat, 3);
    // The value is also stored in the database for register row 1.
    EXPECT_EQ(ReadAktKoof(*w.f.dm->ibdbSmeta(), 1).SkladMat, 3);

    // Cancelled: nothing changes.
    whenModal<TfmAktKoof>([](TfmAktKoof *d) {
        d->edit("SkladMat")->setText("9");
        d->reject();
    });
    frame.actIData->trigger();
    EXPECT_EQ(frame.smetaViewInfo(0).Str.currentKoof().SkladMat, 3);
}

TEST(AktWorkFrame, ReportsOfTheChosenMonthAreWrittenAndEnableTheirButtons)
{
    Workspace w;
    // Report templates are installed in the excel folder before any report runs.
    ReportTemplates::install(WorkingFolder::excelDir(w.f.dir.path()));
    w.f.window->actions().actOpenAktWork->trigger();
    auto *frame = qobject_cast<TfrmAktWork *>(w.f.window->pcMain->currentWidget());
    ASSERT_NE(frame, nullptr);
    for (QPushButton *view : {frame->butF3ViewObekt, frame->butF3ViewStroyka, frame->butTrudViewStroyka})
        EXPECT_FALSE(view->isEnabled());

    // With no month chosen, only a message appears and the view buttons stay off.
    frame->actCountStroykaF3->trigger();
    EXPECT_EQ(w.f.ui.texts(), QStringList{"Выберите месяц на закладке \"Месяцы\"."});

    w.f.ui.answer(Button::Yes);
    whenModal<TfmCreateAktMonth>([](TfmCreateAktMonth *d) {
        d->cbYear->setCurrentText("2010");
        d->cbMonth->setCurrentText("Март");
        d->accept();
    });
    frame->actNewMonth->trigger();
    // The new month row is made current, which lets the project reports run.
    frame->dbgrMonth->setCurrentIndex(frame->dbgrMonth->model()->index(0, 0));
    frame->actCountStroykaF3->trigger();
    frame->actCountSvodTrud->trigger();
    // The object report needs an object chosen in the tree. The first try only shows a message,
    // and the next try, after the click, runs.
    frame->actCountObektF3->trigger();
    EXPECT_EQ(w.f.ui.texts().last(), "Выберите объект на закладке \"Акты\".");
    emit frame->dbtvAkt->clicked(rowOfLevel(*frame->aktViewModel(), 1));
    frame->actCountObektF3->trigger();

    // Once a month was chosen, the project F3 and labour summary reports asked nothing further.
    EXPECT_EQ(w.f.ui.texts(), (QStringList{"Выберите месяц на закладке \"Месяцы\".", "Создать Новый Месяц?",
                                           "Выберите объект на закладке \"Акты\"."}));
    for (QPushButton *view : {frame->butF3ViewObekt, frame->butF3ViewStroyka, frame->butTrudViewStroyka})
        EXPECT_TRUE(view->isEnabled()) << view->objectName().toStdString();
    // Results go to a folder named from the register row's KOD and name.
    EXPECT_TRUE(QDir(WorkingFolder::resultDir(w.f.dir.path()) + "/1_Школа №7").exists());
}
