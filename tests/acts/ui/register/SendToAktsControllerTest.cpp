/*
 * Checks sending a project from the estimates tree into the acts register. The fixture creates a
 * work template in the working folder's base directory, then fills one project with an object, an
 * estimate and one processed line. The send action is off on an object node and on at the project
 * node. Sending asks for confirmation and shows the register dialog with the project's name filled
 * in. It then writes WORK.FDB under the data directory, switches to the register tab and adds one
 * register row. A second send that is declined adds nothing.
 */
#include "ui/MainWindowFixture.h"

#include "ProcessedSmetaRows.h"
#include "ui/WhenModal.h"
#include "acts/WorkTemplate.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"
#include "estimates/ui/SmetaTreeController.h"
#include "kamdor/ui/MainActions.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

TEST(SendToAkts, SendsTheProjectCurrentInTheTreeAndShowsItsRegisterRow)
{
    MainWindowFixture f;
    WorkTemplate::create(WorkingFolder::baseDir(f.dir.path()), {});
    int stroyka = 0;
    f.fill([&](ConstructionRows &rows, db::Connection &c) {
        ProcessedSmetaRows lines(c);
        // The project's values 12, "5" and "Школа" make the folder name "12_5_Школа" checked
        // below.
        stroyka = lines.stroyka(12, "5", "Школа");
        const int smeta = rows.smeta(rows.obekt(stroyka, "Корпус"), "Фундаменты", 2);
        lines.line(smeta, {1, "Е1-1", "ГРУНТ", "м3", 3, 1000, "12", "E"});
    });
    f.start();
    const MainActions &a = f.window->actions();
    ASSERT_TRUE(f.window->treeController().selectNode(TreeLevel::Obekt, 1));
    EXPECT_FALSE(a.actCreateAktStroyka->isEnabled());
    ASSERT_TRUE(f.window->treeController().selectNode(TreeLevel::Stroyka, stroyka));
    ASSERT_TRUE(a.actCreateAktStroyka->isEnabled());
    // Tab 0 is made current so that the later check for "tsAkt" shows that sending switched tabs.
    f.window->pcMain->setCurrentIndex(0);

    f.ui.answer(UserInteraction::Button::Yes);
    bool contractAsked = false;
    // contractAsked becomes true only if the dialog opens with edName "Школа". The NUM typed here,
    // "12-А", is what the register row gets.
    whenModal<TfmAktStroykaEdit>([&](TfmAktStroykaEdit *dialog) {
        contractAsked = dialog->findChild<QLineEdit *>("edName")->text() == "Школа";
        dialog->findChild<QLineEdit *>("edNum")->setText("12-А");
        dialog->accept();
    });
    a.actCreateAktStroyka->trigger();
    EXPECT_TRUE(contractAsked);
    EXPECT_EQ(f.ui.texts(), QStringList({"Отправить стройку в Акт?", "Обработка завершена."}));
    // The progress of sending reaches the window's status bar.
    EXPECT_EQ(f.window->findChild<QLabel *>("sbMainPanel")->text(), "Операция завершена.");
    EXPECT_TRUE(QFile::exists(WorkingFolder::dataDir(f.dir.path()) + "/12_5_Школа/WORK.FDB"));
    EXPECT_EQ(f.window->pcMain->currentWidget()->objectName(), "tsAkt");
    EXPECT_EQ(f.registers().ibAktStroyka()->recordCount(), 1);
    EXPECT_EQ(f.registers().ibAktStroyka()->text("NAME"), "Школа");
    EXPECT_EQ(f.registers().ibAktStroyka()->text("NUM"), "12-А");
    EXPECT_EQ(f.window->findChild<QTableView *>("dbgAktStroyka")->model()->rowCount(), 1);

    // Sending again, declined: nothing more.
    f.ui.answer(UserInteraction::Button::Yes);
    f.ui.answer(UserInteraction::Button::No);
    a.actCreateAktStroyka->trigger();
    EXPECT_EQ(f.registers().ibAktStroyka()->recordCount(), 1);
}
