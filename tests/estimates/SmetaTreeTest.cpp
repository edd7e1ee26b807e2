/*
 * Tests how estimate rows become a tree and how that tree is shown. BuildSmetaTreeNodes reads
 * projects, objects and estimates from the store into flat nodes. Each node gets a sequential id,
 * its parent's id and a depth, and rows whose parent is missing are left out. Other tests check
 * the status names and command states chosen per level, and check SmetaTreeModel against the Qt
 * model contract. Shape keeps only the numbering and the name, so the first two tests compare the
 * structure alone.
 */
#include "StoreFixture.h"
#include "ConstructionRows.h"
#include "estimates/SmetaTree.h"
#include "estimates/SmetaTreeModel.h"
#include "store/StoreSchema.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// The fixture's own connection; rows are inserted and the tree is built through it.
struct Store : StoreFixture
{
    std::unique_ptr<db::Connection> smeta = connect();
};

// Only the part of a node that the numbering determines; keys and statuses are checked on their
// own.
struct Shape
{
    int id, parent, level;
    QString name;
};

std::vector<Shape> shapeOf(const std::vector<SmetaTreeNode> &nodes)
{
    std::vector<Shape> out;
    for (const auto &n : nodes)
        out.push_back({n.ID, n.IDPARENT, n.LEVEL, n.NAME});
    return out;
}

// With this operator and PrintTo next to Shape, gtest can compare vectors of Shape and print the
// differing element.
bool operator==(const Shape &a, const Shape &b)
{
    return a.id == b.id && a.parent == b.parent && a.level == b.level && a.name == b.name;
}

void PrintTo(const Shape &s, std::ostream *os)
{
    *os << s.id << "/" << s.parent << "/" << s.level << " " << s.name.toStdString();
}

} // namespace

// Ids run depth-first: a project, then each of its objects followed by that object's estimates. С2
// was inserted after С3, yet it sits right after С1 because it shares О1. The object with project
// 0 and the estimate with object 999 have no parent row and are dropped.
TEST(SmetaTree, NumbersNodesDepthFirstByKeyAndLeavesOutOrphans)
{
    Store s;
    ConstructionRows rows(*s.smeta);
    const int p1 = rows.stroyka("П1");
    const int p2 = rows.stroyka("П2");
    const int o1 = rows.obekt(p1, "О1");
    const int o2 = rows.obekt(p1, "О2");
    const int o3 = rows.obekt(p2, "О3");
    rows.smeta(o1, "С1");
    rows.smeta(o3, "С3");
    rows.smeta(o1, "С2");
    rows.smeta(o2, "С4");
    rows.obekt(0, "без стройки");
    rows.smeta(999, "без объекта");

    const std::vector<Shape> expected{{1, 0, 1, "П1"}, {2, 1, 2, "О1"}, {3, 2, 3, "С1"}, {4, 2, 3, "С2"},
                                      {5, 1, 2, "О2"}, {6, 5, 3, "С4"}, {7, 0, 1, "П2"}, {8, 7, 2, "О3"},
                                      {9, 8, 3, "С3"}};
    EXPECT_EQ(shapeOf(BuildSmetaTreeNodes(*s.smeta)), expected);
}

TEST(SmetaTree, ProjectWithTwoObjectsTheFirstWithTwoEstimates)
{
    Store s;
    ConstructionRows rows(*s.smeta);
    const int p = rows.stroyka("Стройка");
    const int first = rows.obekt(p, "Первый");
    rows.obekt(p, "Второй");
    rows.smeta(first, "А");
    rows.smeta(first, "Б");
    const std::vector<Shape> expected{
        {1, 0, 1, "Стройка"}, {2, 1, 2, "Первый"}, {3, 2, 3, "А"}, {4, 2, 3, "Б"}, {5, 1, 2, "Второй"}};
    EXPECT_EQ(shapeOf(BuildSmetaTreeNodes(*s.smeta)), expected);
}

TEST(SmetaTree, NameIsCutToOneHundredCharactersAndKeysAndStatusesAreKept)
{
    Store s;
    ConstructionRows rows(*s.smeta);
    // 150 'Щ' followed by 100 'ж', so a cut to 100 characters leaves only 'Щ'.
    const QString longName = QString(150, u'Щ') + QString(100, u'ж');
    const int p = rows.stroyka(longName);
    const int smeta = rows.smeta(rows.obekt(p, "О"), "С", 2);
    const auto nodes = BuildSmetaTreeNodes(*s.smeta);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].NAME, QString(100, u'Щ'));
    EXPECT_EQ(nodes[0].KOD, p);
    // A project has no status; only the estimate row carries the 2 it was created with.
    EXPECT_FALSE(nodes[0].STATUS.has_value());
    EXPECT_EQ(nodes[2].KOD, smeta);
    EXPECT_EQ(nodes[2].STATUS, 2);
}

// Null and 0 both read as no data; 3 and -1 have no name; other levels never show a status, even
// when one is set.
TEST(SmetaTree, StatusTextsOnlyForEstimates)
{
    struct Case
    {
        TreeLevel level;
        std::optional<int> status;
        const char *text;
    };
    const Case cases[] = {
        {TreeLevel::Smeta, std::nullopt, "Нет данных"}, {TreeLevel::Smeta, 0, "Нет данных"},
        {TreeLevel::Smeta, 1, "Загружен"},              {TreeLevel::Smeta, 2, "Обработан"},
        {TreeLevel::Smeta, 3, ""},                      {TreeLevel::Smeta, -1, ""},
        {TreeLevel::Stroyka, 1, ""},                    {TreeLevel::Obekt, std::nullopt, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmetaStatusName(c.level, c.status), QString::fromUtf8(c.text))
            << int(c.level) << " " << c.status.value_or(-100);
}

// A single flag covers the four estimate commands, because all four are enabled together on an
// estimate node.
TEST(SmetaTree, CommandsFollowTheNodeLevel)
{
    struct Case
    {
        TreeLevel level;
        bool akt, smetaCommands, delStroyka, delObekt, delSmeta;
    };
    const Case cases[] = {{TreeLevel::None, false, false, false, false, false},
                          {TreeLevel::Stroyka, true, false, true, false, false},
                          {TreeLevel::Obekt, false, false, false, true, false},
                          {TreeLevel::Smeta, false, true, false, false, true}};
    for (const Case &c : cases) {
        const TreeCommandStates s = TreeCommandsFor(c.level);
        SCOPED_TRACE(int(c.level));
        EXPECT_EQ(s.createAktStroyka, c.akt);
        for (bool b : {s.loadSmetaExcel, s.loadSmetaKamdor, s.smetaProcessing, s.smSmetaView})
            EXPECT_EQ(b, c.smetaCommands);
        EXPECT_EQ(s.deleteStroyka, c.delStroyka);
        EXPECT_EQ(s.deleteObekt, c.delObekt);
        EXPECT_EQ(s.deleteSmeta, c.delSmeta);
    }
}

TEST(SmetaTreeModel, ShowsTheNodesAsATreeAndChangesAStatusInPlace)
{
    SmetaTreeModel model;
    // In Fatal mode the tester aborts on any breach of the model contract, including during
    // setNodes and setStatus below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Each entry gives id, parent id, name, level, status and key; parent 0 makes the two projects
    // roots.
    model.setNodes({{1, 0, "П", 1, std::nullopt, 10},
                    {2, 1, "О", 2, std::nullopt, 20},
                    {3, 2, "С1", 3, std::nullopt, 30},
                    {4, 2, "С2", 3, 1, 31},
                    {5, 0, "П2", 1, std::nullopt, 11}});

    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex project = model.index(0, 0);
    const QModelIndex object = model.index(0, 0, project);
    ASSERT_EQ(model.rowCount(object), 2);
    const QModelIndex second = model.index(1, 0, object);
    EXPECT_EQ(model.data(second).toString(), "С2");
    EXPECT_EQ(model.data(second.siblingAtColumn(SmetaTreeModel::ColStatusName)).toString(), "Загружен");
    EXPECT_EQ(model.data(second.siblingAtColumn(SmetaTreeModel::ColKod)).toInt(), 31);
    EXPECT_EQ(model.parent(second), object);
    EXPECT_EQ(model.headerData(SmetaTreeModel::ColName, Qt::Horizontal).toString(), "НАИМЕНОВАНИЕ");
    EXPECT_EQ(model.headerData(SmetaTreeModel::ColStatusName, Qt::Horizontal).toString(), "СТАТУС");
    // find matches on both level and key, so the same key 31 at object level finds nothing.
    EXPECT_EQ(model.find(TreeLevel::Smeta, 31), second);
    EXPECT_FALSE(model.find(TreeLevel::Obekt, 31).isValid());
    // indexOfId looks nodes up by the tree id, not by the stored key.
    EXPECT_EQ(model.indexOfId(5), model.index(1, 0));

    const QModelIndex first = model.index(0, 0, object);
    EXPECT_EQ(model.data(first.siblingAtColumn(SmetaTreeModel::ColStatusName)).toString(), "Нет данных");
    // setStatus updates the node in place, and both the numeric column and its name change.
    model.setStatus(first, 2);
    EXPECT_EQ(model.data(first.siblingAtColumn(SmetaTreeModel::ColStatusName)).toString(), "Обработан");
    EXPECT_EQ(model.data(first.siblingAtColumn(SmetaTreeModel::ColStatus)).toInt(), 2);

    // Setting an empty list leaves a valid, empty model.
    model.setNodes({});
    EXPECT_EQ(model.rowCount(), 0);
}
