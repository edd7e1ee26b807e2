/*
 * Drives the backup and restore menu actions of the main window through a fixture that has a
 * temporary working folder and scripted user answers. Each test fills the store and triggers
 * actBackup. It then finds the single new folder under SAVES, queues a file choice and a Yes
 * answer, triggers actRestore and checks what the window shows afterwards. projectNames reads the
 * top-level rows of the tree the window currently holds, so it reflects any reload the restore
 * caused.
 */
#include "ui/MainWindowFixture.h"
#include "ui/WhenModal.h"
#include "acts/ui/dialogs/SPOrgan.h"
#include "estimates/ConstructionTree.h"

#include <QAction>
#include <QTableView>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// Collects the names of nodes at the Stroyka level, in the order the tree model holds them. It
// goes through constructionTree(), so it can only be called after start has opened a store.
QStringList projectNames(MainWindowFixture &f)
{
    QStringList names;
    for (const SmetaTreeNode &node : f.window->constructionTree()->mtbSmetaTree().nodes())
        if (node.level() == TreeLevel::Stroyka)
            names << node.NAME;
    return names;
}

} // namespace

// "Резервная копия" copies the open store; "Восстановить" closes it, puts the copy in
// its place and shows the tree as it was when copied.
TEST(BackupMenu, CopiesTheOpenStoreAndRestoresItInThePlaceOfTheCurrentOne)
{
    MainWindowFixture f;
    f.fill([](ConstructionRows &rows, db::Connection &) { rows.stroyka("Скопированная"); });
    f.start();
    f.window->findChild<QAction *>("actBackup")->trigger();
    // Lists only the subfolders of SAVES. Exactly one is expected because the fixture's folder
    // starts with no copies and the backup is triggered once.
    const QStringList copies = QDir(f.dir.path() + "/SAVES").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1) << f.ui.texts().join(" | ").toStdString();
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_TRUE(f.ui.messages.back().text.startsWith("Резервная копия сделана:")) << f.ui.texts().join(" | ").toStdString();

    // Adds a second project after the copy and rebuilds the tree, so the restore has a row to
    // drop. The expected list shows the new row after the copied one.
    f.fill([](ConstructionRows &rows, db::Connection &) { rows.stroyka("После копии"); });
    f.window->BuildSmetaTree();
    EXPECT_EQ(projectNames(f), (QStringList{"Скопированная", "После копии"}));

    // The file choice and the Yes answer are queued before the trigger, because the restore asks
    // for both while it runs.
    f.ui.chooseFile(f.dir.path() + "/SAVES/" + copies.front() + "/backup.json");
    f.ui.answer(UserInteraction::Button::Yes);
    f.window->findChild<QAction *>("actRestore")->trigger();
    EXPECT_TRUE(f.ui.messages.back().text.startsWith("Данные восстановлены")) << f.ui.texts().join(" | ").toStdString();
    // Only the copied project is left. BASE holds exactly one file matching SMETA_*.FDB, so the
    // restored store replaced the current one instead of sitting beside it.
    EXPECT_EQ(projectNames(f), QStringList{"Скопированная"});
    EXPECT_EQ(QDir(f.dir.path() + "/BASE").entryList({"SMETA_*.FDB"}).size(), 1);
}

// A dialog kept for the run over the organisations must show the restored ones, not
// the datasets the store had before the restore closed it.
TEST(BackupMenu, TheOrganisationsListAfterARestoreShowsTheRestoredRows)
{
    MainWindowFixture f;
    f.start();
    // Opens the organisations dialog through its menu action and reads the row count of its grid
    // model while the dialog is modal. The count stays -1 if the dialog never appeared.
    const auto shownOrganisations = [&f] {
        int shown = -1;
        whenModal<TfmSPOrgan>([&shown](TfmSPOrgan *list) { shown = list->dbgRegister->model()->rowCount(); });
        f.window->findChild<QAction *>("actSpravOrgan")->trigger();
        return shown;
    };
    EXPECT_EQ(shownOrganisations(), 0);

    {
        // Writes a row straight into SPUSER.FDB through a separate connection. The block ends the
        // connection's scope before the backup copies the files.
        const auto spuser = db::Connection::open({f.dir.path() + "/BASE/SPUSER.FDB"});
        spuser->execute("INSERT INTO ORGAN (KOD, NAME) VALUES (1, 'Заказчик')");
        spuser->commit();
    }
    f.window->findChild<QAction *>("actBackup")->trigger();
    const QStringList copies = QDir(f.dir.path() + "/SAVES").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1) << f.ui.texts().join(" | ").toStdString();

    f.ui.chooseFile(f.dir.path() + "/SAVES/" + copies.front() + "/backup.json");
    f.ui.answer(UserInteraction::Button::Yes);
    f.window->findChild<QAction *>("actRestore")->trigger();
    ASSERT_TRUE(f.ui.messages.back().text.startsWith("Данные восстановлены")) << f.ui.texts().join(" | ").toStdString();
    // The same helper runs after the restore. A count of 1 shows the dialog reads the restored
    // organisation rather than the empty list it showed before.
    EXPECT_EQ(shownOrganisations(), 1);
}
