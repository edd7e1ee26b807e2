#include "ui/MainWindowFixture.h"
#include "estimates/ConstructionTree.h"

#include <QAction>
#include <QDir>
#include <gtest/gtest.h>

namespace {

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
    const QStringList copies = QDir(f.dir.path() + "/SAVES").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1) << f.ui.texts().join(" | ").toStdString();
    ASSERT_FALSE(f.ui.messages.empty());
    EXPECT_TRUE(f.ui.messages.back().text.startsWith("Резервная копия сделана:")) << f.ui.texts().join(" | ").toStdString();

    f.fill([](ConstructionRows &rows, db::Connection &) { rows.stroyka("После копии"); });
    f.window->BuildSmetaTree();
    EXPECT_EQ(projectNames(f), (QStringList{"Скопированная", "После копии"}));

    f.ui.chooseFile(f.dir.path() + "/SAVES/" + copies.front() + "/backup.json");
    f.ui.answer(UserInteraction::Button::Yes);
    f.window->findChild<QAction *>("actRestore")->trigger();
    EXPECT_TRUE(f.ui.messages.back().text.startsWith("Данные восстановлены")) << f.ui.texts().join(" | ").toStdString();
    EXPECT_EQ(projectNames(f), QStringList{"Скопированная"});
    EXPECT_EQ(QDir(f.dir.path() + "/BASE").entryList({"SMETA_*.FDB"}).size(), 1);
}
