/*
 * Keeps three datasets over STROYKA, OBEKT and SMETA beside a tree model rebuilt from the store.
 * moveTo positions the datasets along a node's line of ancestors. Creation takes two steps:
 * beginCreate appends a row and records its parent key, then saveCreated fills and commits it, or
 * cancelCreated discards it. Only one creation is pending, since each beginCreate first cancels
 * the last. deleteNode checks the row still exists, asks, deletes it in one transaction, then
 * rebuilds the tree and reopens the datasets.
 */
#include "estimates/ConstructionTree.h"

#include "estimates/ConstructionStore.h"

#include <algorithm>
#include "store/DM.h"
#include "common/ErrorBoundary.h"
#include "common/db/StoreTransaction.h"
#include "common/dataset/IBFun.h"

namespace {

// Key field used to locate rows and to read the key of a newly posted row.
const QString kKod = QStringLiteral("KOD");

// An empty question for None or any other level makes deleteNode refuse without asking.
QString deleteQuestion(TreeLevel level)
{
    switch (level) {
    case TreeLevel::Smeta:
        return QStringLiteral("Удалить Смету?");
    case TreeLevel::Obekt:
        return QStringLiteral("Удалить Объект?");
    case TreeLevel::Stroyka:
        return QStringLiteral("Удалить Стройку?");
    default:
        return {};
    }
}

// Why a row of the level cannot be created: no parent in the tree at all, or none selected.
QString parentMissing(TreeLevel parentLevel, const std::vector<SmetaTreeNode> &nodes)
{
    // Only a Stroyka parent gets the project messages; every other parent level gets the object
    // messages.
    const bool any = std::any_of(nodes.begin(), nodes.end(), [&](const SmetaTreeNode &n) { return n.level() == parentLevel; });
    if (parentLevel == TreeLevel::Stroyka)
        return any ? QStringLiteral("Сначала выберите стройку в дереве.") : QStringLiteral("Сначала создайте стройку.");
    return any ? QStringLiteral("Сначала выберите объект в дереве.") : QStringLiteral("Сначала создайте объект.");
}

} // namespace

ConstructionTree::ConstructionTree(TfmDM &dm, UserInteraction &ui) : m_dm(dm), m_ui(ui)
{
    m_tree.setObjectName(QStringLiteral("mtbSmetaTree"));
    db::Connection *smeta = dm.ibdbSmeta();
    ibStroyka = std::make_unique<DataSet>(smeta, QStringLiteral("STROYKA"), QStringLiteral("GEN_STROYKA_ID"));
    ibStroyka->setSelect(QStringLiteral("SELECT * FROM STROYKA"));
    ibObekt = std::make_unique<DataSet>(smeta, QStringLiteral("OBEKT"), QStringLiteral("GEN_OBEKT_ID"));
    ibObekt->setSelect(QStringLiteral("SELECT * FROM OBEKT ORDER BY KOD"));
    ibSmeta = std::make_unique<DataSet>(smeta, QStringLiteral("SMETA"), QStringLiteral("GEN_SMETA_ID"));
    ibSmeta->setSelect(QStringLiteral("SELECT * FROM SMETA ORDER BY KOD"));
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get()})
        QObject::connect(d, &DataSet::errorOccurred, [&ui](const QString &message) { ui.error(message); });
}

ConstructionTree::~ConstructionTree() = default;

void ConstructionTree::open()
{
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get()})
        d->open();
}

void ConstructionTree::close()
{
    // The tree is emptied before its datasets close.
    m_tree.setNodes({});
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get()})
        d->close();
}

void ConstructionTree::BuildSmetaTree()
{
    // The whole node list is rebuilt from the store each time.
    m_tree.setNodes(BuildSmetaTreeNodes(*m_dm.ibdbSmeta()));
}

DataSet *ConstructionTree::dataSet(TreeLevel level) const
{
    switch (level) {
    case TreeLevel::Stroyka:
        return ibStroyka.get();
    case TreeLevel::Obekt:
        return ibObekt.get();
    case TreeLevel::Smeta:
        return ibSmeta.get();
    default:
        return nullptr;
    }
}

bool ConstructionTree::moveTo(TreeLevel level, int kod)
{
    DataSet *d = dataSet(level);
    if (!d)
        return false;
    const QModelIndex node = m_tree.find(level, kod);
    // Climbs from the node's parent to the root, positioning each ancestor's dataset on its key;
    // their results are ignored. A key not in the tree gives an invalid node, so only the level's
    // own dataset is located.
    for (QModelIndex up = m_tree.parent(node); up.isValid(); up = m_tree.parent(up)) {
        const SmetaTreeNode *n = m_tree.node(up);
        QueryLocateRecord(*dataSet(n->level()), kKod, {QString::number(n->KOD)});
    }
    return LocateRecord(*d, kKod, {QString::number(kod)});
}

bool ConstructionTree::beginCreate(TreeLevel level, TreeLevel selectedLevel, int selectedKod)
{
    cancelCreated();
    if (level != TreeLevel::Stroyka) {
        // Relies on each level's value being one above its parent's, e.g. Smeta − 1 = Obekt.
        const TreeLevel parentLevel = TreeLevel(int(level) - 1);
        QModelIndex up = m_tree.find(selectedLevel, selectedKod);
        // Climbs from the selected node, which may itself be the parent. Example: creating a Smeta
        // with another Smeta selected stops at that estimate's Obekt.
        while (up.isValid() && m_tree.node(up)->level() != parentLevel)
            up = m_tree.parent(up);
        if (!up.isValid()) {
            m_ui.warning(parentMissing(parentLevel, m_tree.nodes()));
            return false;
        }
        m_parentKod = m_tree.node(up)->KOD;
    }
    // A Stroyka has no parent; m_parentKod stays 0 from the cancelCreated above.
    dataSet(level)->append();
    m_creating = level;
    return true;
}

int ConstructionTree::saveCreated(const QString &name)
{
    DataSet *d = dataSet(m_creating);
    // No creation pending: nothing is saved and 0 is returned.
    if (!d)
        return 0;
    try {
        d->setField(QStringLiteral("NAME"), name);
        if (m_creating != TreeLevel::Stroyka) {
            const TreeLevel parentLevel = TreeLevel(int(m_creating) - 1);
            // Another user may have deleted the parent since the tree was built.
            ConstructionStore::requireRow(*m_dm.ibdbSmeta(), parentLevel, m_parentKod);
            d->setField(parentLevel == TreeLevel::Stroyka ? QStringLiteral("KOD_STROYKA") : QStringLiteral("KOD_OBEKT"),
                        m_parentKod);
        }
        PostAndCommit(*d);
    } catch (...) {
        // Any failure discards the appended row and clears the pending state before the exception
        // passes on.
        cancelCreated();
        throw;
    }
    // Cleared only after a successful commit. The new key is then read from the posted row.
    m_creating = TreeLevel::None;
    BuildSmetaTree();
    return d->integer(kKod);
}

void ConstructionTree::cancelCreated()
{
    // With nothing pending, dataSet(None) is null and only the state is reset.
    if (DataSet *d = dataSet(m_creating))
        d->cancel();
    m_creating = TreeLevel::None;
    m_parentKod = 0;
}

bool ConstructionTree::deleteNode(TreeLevel level, int kod)
{
    const QString question = deleteQuestion(level);
    if (question.isEmpty())
        return false;
    db::Connection &smeta = *m_dm.ibdbSmeta();
    // Existence is checked before the question, so the user is never asked about a row that has
    // vanished. guarded shows any error and returns false.
    if (!guarded(m_ui, [&] { ConstructionStore::requireRow(smeta, level, kod); }) || !m_ui.confirm(question))
        return false;
    const bool deleted = guarded(m_ui, [&] {
        StoreTransaction transaction(smeta);
        if (level == TreeLevel::Smeta)
            ConstructionStore::deleteSmeta(smeta, kod);
        else if (level == TreeLevel::Obekt)
            ConstructionStore::deleteObekt(smeta, kod);
        else
            ConstructionStore::deleteStroyka(smeta, kod);
        // The commit is reached only when every delete in the cascade succeeded.
        transaction.commit();
    });
    if (!deleted)
        return false;
    BuildSmetaTree();
    // The information pages must not go on showing deleted rows.
    for (TreeLevel l : {TreeLevel::Stroyka, TreeLevel::Obekt, TreeLevel::Smeta})
        ReopenKeepPosition(*dataSet(l));
    return true;
}
