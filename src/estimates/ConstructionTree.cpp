#include "estimates/ConstructionTree.h"

#include "estimates/ConstructionStore.h"
#include "estimates/DM.h"
#include "common/UserInteraction.h"
#include "common/dataset/IBFun.h"

namespace {

const QString kKod = QStringLiteral("KOD");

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

} // namespace

ConstructionTree::ConstructionTree(TfmDM &dm, UserInteraction &ui) : m_dm(dm), m_ui(ui)
{
    m_tree.setObjectName(QStringLiteral("mtbSmetaTree"));
    db::Connection *smeta = dm.ibdbSmeta.get();
    ibStroyka = std::make_unique<DataSet>(smeta, QStringLiteral("STROYKA"), QStringLiteral("GEN_STROYKA_ID"));
    ibStroyka->setSelect(QStringLiteral("SELECT * FROM STROYKA"));
    ibObekt = std::make_unique<DataSet>(smeta, QStringLiteral("OBEKT"), QStringLiteral("GEN_OBEKT_ID"));
    ibObekt->setSelect(QStringLiteral("SELECT * FROM OBEKT ORDER BY KOD"));
    ibSmeta = std::make_unique<DataSet>(smeta, QStringLiteral("SMETA"), QStringLiteral("GEN_SMETA_ID"));
    ibSmeta->setSelect(QStringLiteral("SELECT * FROM SMETA ORDER BY KOD"));
}

ConstructionTree::~ConstructionTree() = default;

void ConstructionTree::open()
{
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get()})
        d->open();
}

void ConstructionTree::close()
{
    m_tree.setNodes({});
    for (DataSet *d : {ibStroyka.get(), ibObekt.get(), ibSmeta.get()})
        d->close();
}

void ConstructionTree::BuildSmetaTree()
{
    m_tree.setNodes(BuildSmetaTreeNodes(*m_dm.ibdbSmeta));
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

DataSet *ConstructionTree::dataModuleSet(TreeLevel level) const
{
    switch (level) {
    case TreeLevel::Stroyka:
        return m_dm.ibStroyka.get();
    case TreeLevel::Obekt:
        return m_dm.ibObekt.get();
    case TreeLevel::Smeta:
        return m_dm.ibSmeta.get();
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
    for (QModelIndex up = m_tree.parent(node); up.isValid(); up = m_tree.parent(up)) {
        const SmetaTreeNode *n = m_tree.node(up);
        QueryLocateRecord(*dataSet(n->level()), kKod, {QString::number(n->KOD)});
    }
    return LocateRecord(*d, kKod, {QString::number(kod)});
}

bool ConstructionTree::beginCreate(TreeLevel level)
{
    cancelCreated();
    if (level == TreeLevel::Obekt && ibStroyka->currentRow() < 0) {
        m_ui.warning(QStringLiteral("Сначала создайте стройку."));
        return false;
    }
    if (level == TreeLevel::Smeta && ibObekt->currentRow() < 0) {
        m_ui.warning(QStringLiteral("Сначала создайте объект."));
        return false;
    }
    dataSet(level)->append();
    m_creating = level;
    return true;
}

int ConstructionTree::saveCreated(const QString &name)
{
    DataSet *d = dataSet(m_creating);
    if (!d)
        return 0;
    try {
        d->setField(QStringLiteral("NAME"), name);
        if (m_creating == TreeLevel::Obekt)
            d->setField(QStringLiteral("KOD_STROYKA"), ibStroyka->field(kKod));
        else if (m_creating == TreeLevel::Smeta)
            d->setField(QStringLiteral("KOD_OBEKT"), ibObekt->field(kKod));
        PostAndCommit(*d);
    } catch (...) {
        cancelCreated();
        throw;
    }
    const TreeLevel level = m_creating;
    m_creating = TreeLevel::None;
    BuildSmetaTree();
    ReopenKeepPosition(*dataModuleSet(level));
    return d->integer(kKod);
}

void ConstructionTree::cancelCreated()
{
    if (DataSet *d = dataSet(m_creating))
        d->cancel();
    m_creating = TreeLevel::None;
}

bool ConstructionTree::deleteNode(TreeLevel level, int kod)
{
    const QString question = deleteQuestion(level);
    if (question.isEmpty() || !m_ui.confirm(question))
        return false;
    db::Connection &smeta = *m_dm.ibdbSmeta;
    try {
        if (level == TreeLevel::Smeta)
            ConstructionStore::deleteSmeta(smeta, kod);
        else if (level == TreeLevel::Obekt)
            ConstructionStore::deleteObekt(smeta, kod);
        else
            ConstructionStore::deleteStroyka(smeta, kod);
        smeta.commitRetaining();
    } catch (const db::Error &e) {
        smeta.rollbackRetaining();
        m_ui.error(e.message());
        return false;
    }
    BuildSmetaTree();
    // The datasets must not keep standing on deleted rows: a new object would go under them.
    for (TreeLevel l : {TreeLevel::Stroyka, TreeLevel::Obekt, TreeLevel::Smeta}) {
        ReopenKeepPosition(*dataSet(l));
        if (DataSet *shared = dataModuleSet(l))
            ReopenKeepPosition(*shared);
    }
    return true;
}
