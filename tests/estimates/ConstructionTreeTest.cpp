/*
 * Tests the tree of projects, objects and estimates kept in STROYKA, OBEKT and SMETA. beginCreate
 * finds the parent of a new node from the node passed to it, and saveCreated commits the node at
 * once. Creations without a parent are refused. deleteNode asks first, removes a node with
 * everything below it, and rolls back on failure. Each test builds a Store, may write a Fixture
 * through a connection of its own, and only then calls start, which creates, opens and builds the
 * tree over those rows.
 */
#include "StoreFixture.h"
#include "ConstructionRows.h"
#include "estimates/ConstructionTree.h"

#include <gtest/gtest.h>

namespace {

struct Store : StoreFixture
{
    std::unique_ptr<ConstructionTree> tree;

    void start()
    {
        StoreFixture::start();
        // The tree is given the fixture's ui, which is where the tests read the messages shown and
        // script the answers given.
        tree = std::make_unique<ConstructionTree>(dm, ui);
        tree->open();
        tree->BuildSmetaTree();
    }
    // Rows of a table as another program sees them (only what is committed).
    int committedCount(const QString &sql)
    {
        auto other = connect();
        db::Cursor c = other->query(sql);
        // A query that finds no row gives -1. COUNT queries always give a row, so -1 appears only
        // when a key lookup misses.
        return c.next() ? c.toInt(0) : -1;
    }
};

// Keys of a small tree written before the store is opened.
struct Fixture
{
    // p1 and p2 are projects; o1 lies under p1 and o2 under p2; s1 and s2 lie under o1 and s3
    // under o2. That is seven nodes in all, the tree size the rollback test expects.
    int p1, p2, o1, o2, s1, s2, s3;

    explicit Fixture(Store &s)
    {
        auto c = s.connect();
        ConstructionRows rows(*c);
        p1 = rows.stroyka("Первая");
        p2 = rows.stroyka("Вторая");
        o1 = rows.obekt(p1, "О1");
        o2 = rows.obekt(p2, "О2");
        s1 = rows.smeta(o1, "С1", 1);
        s2 = rows.smeta(o1, "С2", 2);
        s3 = rows.smeta(o2, "С3");
        // The deletion tests expect each table of kEstimateTables to hold three rows here, one per
        // estimate, and one fewer for each estimate removed.
        for (int smeta : {s1, s2, s3})
            rows.estimateRows(smeta);
        // An act row tied to p1; deleting p1 must leave it in place.
        c->execute("INSERT INTO AKT_STROYKA (KOD, KOD_STROYKA, NAME) VALUES (1, ?, 'В актах')", {int32_t(p1)});
        // Committed so the tree sees these rows when start opens it.
        c->commit();
    }
};

// Tables that hold an estimate's rows; the deletion tests count each one to see that rows go with
// their estimate and come back on rollback.
const char *const kEstimateTables[] = {"LOAD_SMETA", "LOAD_RES", "SM_SMETA", "SM_RES", "SM_RAZDEL", "ITOG_SMETA"};

} // namespace

TEST(ConstructionTree, CreatesUnderTheNodeSelectedAndCommitsAtOnce)
{
    Store s;
    Fixture f(s);
    s.start();

    // An estimate of the second project selected: new rows go under its object and project,
    // wherever the datasets stand.
    ASSERT_TRUE(s.tree->moveTo(TreeLevel::Smeta, f.s1));
    // The parent comes from the node named in the call: s3 lies under o2, so the object goes under
    // p2 although s1 of p1 is selected.
    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Obekt, TreeLevel::Smeta, f.s3));
    const int obekt = s.tree->saveCreated("Новый объект");
    // Read through another connection, so a match also proves that saveCreated committed.
    EXPECT_EQ(s.committedCount(QStringLiteral("SELECT KOD_STROYKA FROM OBEKT WHERE KOD = %1").arg(obekt)), f.p2);

    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Smeta, TreeLevel::Obekt, obekt));
    const int smeta = s.tree->saveCreated("Новая смета");
    EXPECT_EQ(s.committedCount(QStringLiteral("SELECT KOD_OBEKT FROM SMETA WHERE KOD = %1").arg(smeta)), obekt);
    // A new estimate gets neither a number nor a status; the model shows such an estimate with the
    // status name for no data.
    EXPECT_EQ(s.committedCount(QStringLiteral("SELECT COUNT(*) FROM SMETA WHERE KOD = %1 AND NUM IS NULL AND "
                                              "STATUS IS NULL")
                                   .arg(smeta)),
              1);

    const SmetaTreeModel &model = s.tree->mtbSmetaTree();
    const SmetaTreeNode *node = model.node(model.find(TreeLevel::Smeta, smeta));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->NAME, "Новая смета");
    EXPECT_EQ(node->STATUS_NAME(), "Нет данных");
    EXPECT_EQ(model.node(model.parent(model.find(TreeLevel::Smeta, smeta)))->KOD, obekt);

    // A project needs no parent. Cancelling it stores nothing, leaves the fixture's two projects
    // and shows no message.
    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Stroyka));
    s.tree->cancelCreated();
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM STROYKA"), 2);
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(ConstructionTree, RefusesAnObjectWithoutAProjectAndAnEstimateWithoutAnObject)
{
    Store s;
    s.start();
    // In an empty store no object can be created, and without an object no estimate; each refusal
    // shows its own message, in this order.
    EXPECT_FALSE(s.tree->beginCreate(TreeLevel::Obekt));
    EXPECT_FALSE(s.tree->beginCreate(TreeLevel::Smeta));
    EXPECT_EQ(s.ui.texts(), (QStringList{"Сначала создайте стройку.", "Сначала создайте объект."}));
    // A refused creation leaves no appended row in either dataset.
    EXPECT_EQ(s.tree->ibObekt->recordCount(), 0);
    EXPECT_EQ(s.tree->ibSmeta->recordCount(), 0);
}

TEST(ConstructionTree, TheParentOfANewRowIsTheSelectedNodeOrItsAncestor)
{
    Store s;
    Fixture f(s);
    s.start();
    // Another copy of the program adds an object after start-up; once the tree shows it
    // and it is selected, the new estimate goes under it, though the datasets never read it.
    int added = 0;
    {
        auto other = s.connect();
        added = ConstructionRows(*other).obekt(f.p1, "Добавлен другим");
        other->commit();
    }
    // Rebuilding the tree turns the other program's object into a node that can be selected and
    // named as a parent.
    s.tree->BuildSmetaTree();
    ASSERT_TRUE(s.tree->moveTo(TreeLevel::Smeta, f.s3));
    s.tree->moveTo(TreeLevel::Obekt, added);
    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Smeta, TreeLevel::Obekt, added));
    const int smeta = s.tree->saveCreated("Под новым объектом");
    EXPECT_EQ(s.committedCount(QStringLiteral("SELECT KOD_OBEKT FROM SMETA WHERE KOD = %1").arg(smeta)), added);

    // After a delete repositioned the datasets, an object goes under the project selected.
    s.ui.answer(UserInteraction::Button::Yes);
    // Deleting o2 also moves the datasets. The object created next still finds its project through
    // s1, which lies under o1 and p1.
    ASSERT_TRUE(s.tree->deleteNode(TreeLevel::Obekt, f.o2));
    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Obekt, TreeLevel::Smeta, f.s1));
    const int obekt = s.tree->saveCreated("Под первой стройкой");
    EXPECT_EQ(s.committedCount(QStringLiteral("SELECT KOD_STROYKA FROM OBEKT WHERE KOD = %1").arg(obekt)), f.p1);

    // A parent another user deleted meanwhile is told, and nothing is stored.
    {
        auto other = s.connect();
        other->execute("DELETE FROM OBEKT WHERE KOD = ?", {int32_t(added)});
        other->commit();
    }
    // beginCreate still succeeds because the tree holds the object. The missing parent shows up
    // only when saving, which throws AppError with the not-found text.
    ASSERT_TRUE(s.tree->beginCreate(TreeLevel::Smeta, TreeLevel::Obekt, added));
    try {
        s.tree->saveCreated("Сирота");
        ADD_FAILURE() << "saved under a deleted object";
    } catch (const AppError &e) {
        EXPECT_EQ(e.userText(), QStringLiteral("Объект с кодом %1 не найден").arg(added));
    }
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA WHERE NAME = 'Сирота'"), 0);
    // The failed save also ends the creation.
    EXPECT_EQ(s.tree->creating(), TreeLevel::None);

    // So is a node deleted by another user when it is to be deleted here.
    s.ui.messages.clear();
    // The node is checked before the question is asked: the messages were cleared, and the only
    // one shown is the not-found text.
    EXPECT_FALSE(s.tree->deleteNode(TreeLevel::Obekt, added));
    EXPECT_EQ(s.ui.texts(), QStringList{QStringLiteral("Объект с кодом %1 не найден").arg(added)});
}

TEST(ConstructionTree, DeletesAnEstimateWithItsRowsOnlyWhenAnsweredYes)
{
    Store s;
    Fixture f(s);
    s.start();
    // Answered No, nothing is deleted. Each call still asks, so the two calls leave two identical
    // questions.
    s.ui.answer(UserInteraction::Button::No);
    EXPECT_FALSE(s.tree->deleteNode(TreeLevel::Smeta, f.s1));
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA"), 3);

    s.ui.answer(UserInteraction::Button::Yes);
    EXPECT_TRUE(s.tree->deleteNode(TreeLevel::Smeta, f.s1));
    EXPECT_EQ(s.ui.texts(), (QStringList{"Удалить Смету?", "Удалить Смету?"}));
    EXPECT_EQ(s.ui.messages.back().icon, UserInteraction::Icon::Question);
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA"), 2);
    // Every estimate table drops from three rows to two, because s1's rows went with it.
    for (const char *table : kEstimateTables)
        EXPECT_EQ(s.committedCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 2) << table;
    EXPECT_FALSE(s.tree->mtbSmetaTree().find(TreeLevel::Smeta, f.s1).isValid());
    EXPECT_TRUE(s.tree->mtbSmetaTree().find(TreeLevel::Smeta, f.s2).isValid());
    // The estimate dataset drops the row as well as the model.
    EXPECT_FALSE(s.tree->ibSmeta->find({"KOD"}, {QString::number(f.s1)}).has_value());
}

TEST(ConstructionTree, DeletingAProjectTakesItsObjectsEstimatesAndTheirRowsButNotItsActs)
{
    Store s;
    Fixture f(s);
    s.start();
    ASSERT_TRUE(s.tree->moveTo(TreeLevel::Stroyka, f.p1));
    s.ui.answer(UserInteraction::Button::Yes);
    // Deleting p1 takes o1, s1 and s2, leaving p2, o2 and s3: one row in each table and three
    // nodes in the model.
    EXPECT_TRUE(s.tree->deleteNode(TreeLevel::Stroyka, f.p1));
    EXPECT_EQ(s.ui.texts(), QStringList{"Удалить Стройку?"});
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM STROYKA"), 1);
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM OBEKT"), 1);
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA"), 1);
    for (const char *table : kEstimateTables)
        EXPECT_EQ(s.committedCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 1) << table;
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM AKT_STROYKA"), 1);
    EXPECT_EQ(s.tree->mtbSmetaTree().nodes().size(), 3u);

    // The deleted project is no parent any more, nor is anything below it.
    EXPECT_FALSE(s.tree->beginCreate(TreeLevel::Obekt, TreeLevel::Stroyka, f.p1));
    EXPECT_EQ(s.ui.texts().back(), "Сначала выберите стройку в дереве.");

    s.ui.answer(UserInteraction::Button::Yes);
    // Deleting o2 takes s3, the last estimate, together with its rows.
    EXPECT_TRUE(s.tree->deleteNode(TreeLevel::Obekt, f.o2));
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA"), 0);
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM LOAD_RES"), 0);
}

TEST(ConstructionTree, AFailedDeletionIsRolledBackToldAndLeavesTheTree)
{
    Store s;
    Fixture f(s);
    s.start();
    // Another program holds an uncommitted change of the project's second estimate.
    auto other = s.connect();
    // The other connection's open transaction on s2 makes deleting p1 fail part-way. The first
    // message is the question and the second is the error.
    other->execute("UPDATE SMETA SET NAME = 'занято' WHERE KOD = ?", {int32_t(f.s2)});

    s.ui.answer(UserInteraction::Button::Yes);
    EXPECT_FALSE(s.tree->deleteNode(TreeLevel::Stroyka, f.p1));
    ASSERT_EQ(s.ui.messages.size(), 2u);
    EXPECT_EQ(s.ui.messages[1].icon, UserInteraction::Icon::Error);
    EXPECT_FALSE(s.ui.messages[1].text.isEmpty());
    other->rollback();
    other.reset();

    // Nothing of the first estimate, removed before the conflict, is gone for good.
    s.dm.ibdbSmeta()->commit();
    for (const char *table : kEstimateTables)
        EXPECT_EQ(s.committedCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 3) << table;
    EXPECT_EQ(s.committedCount("SELECT COUNT(*) FROM SMETA"), 3);
    EXPECT_EQ(s.tree->mtbSmetaTree().nodes().size(), 7u);
}
