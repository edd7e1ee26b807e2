/*
 * Connects the tree view on the page "Смета" to a ConstructionTree and to the shared actions. The
 * constructor wires the create and delete actions per level, each run under guarded with m_ui, and
 * a double click to the open handler. attach installs a tree and its model; until then every
 * command is off. moved keeps the enabled commands and the information page in step with the
 * current node, and create and remove change the store and then show the tree again through
 * showTree.
 */
#include "estimates/ui/SmetaTreeController.h"

#include "estimates/ConstructionTree.h"
#include "estimates/ui/SmetaActions.h"
#include "estimates/ui/TreeInfoPages.h"
#include "estimates/ui/TreeItemEdit.h"
#include "common/UserInteraction.h"
#include "common/ui/DataGrid.h"
#include "common/ErrorBoundary.h"

#include <QAction>
#include <QHeaderView>
#include <QTreeView>

SmetaTreeController::SmetaTreeController(QTreeView *view, TreeInfoPages *info, const SmetaActions &actions,
                                         UserInteraction &ui, QWidget *window)
    : QObject(window), m_view(view), m_info(info), m_actions(actions), m_ui(ui), m_window(window)
{
    // Turns an action, a member function and a level into a slot. For example, actDeleteObekt ends
    // up calling remove(TreeLevel::Obekt).
    const auto command = [this](QAction *action, void (SmetaTreeController::*run)(TreeLevel), TreeLevel level) {
        connect(action, &QAction::triggered, this, [this, run, level] { guarded(m_ui, [&] { (this->*run)(level); }); });
    };
    command(actions.actCreateNewStroyka, &SmetaTreeController::create, TreeLevel::Stroyka);
    command(actions.actCreateNewObekt, &SmetaTreeController::create, TreeLevel::Obekt);
    command(actions.actCreateNewSmeta, &SmetaTreeController::create, TreeLevel::Smeta);
    command(actions.actDeleteStroyka, &SmetaTreeController::remove, TreeLevel::Stroyka);
    command(actions.actDeleteObekt, &SmetaTreeController::remove, TreeLevel::Obekt);
    command(actions.actDeleteSmeta, &SmetaTreeController::remove, TreeLevel::Smeta);
    connect(view, &QAbstractItemView::doubleClicked, this, [this] {
        if (const SmetaTreeNode *node = currentNode(); node && m_open)
            guarded(m_ui, [&] { m_open(*node); });
    });
    // The controller starts with no tree: create commands are disabled, the information pages show
    // nothing, and the other commands follow TreeLevel::None.
    attach(nullptr);
}

void SmetaTreeController::attach(ConstructionTree *tree)
{
    m_tree = tree;
    for (QAction *a : {m_actions.actCreateNewStroyka, m_actions.actCreateNewObekt, m_actions.actCreateNewSmeta})
        a->setEnabled(tree != nullptr);
    if (!tree) {
        m_info->bind(nullptr, nullptr, nullptr);
        applyCommands(TreeLevel::None);
        return;
    }
    m_info->bind(tree->ibStroyka.get(), tree->ibObekt.get(), tree->ibSmeta.get());
    // setModel gives the view a new selection model, so currentChanged has to be connected after
    // this call on every attach.
    m_view->setModel(&tree->mtbSmetaTree());
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &SmetaTreeController::moved);
    QHeaderView *header = m_view->header();
    // The loop runs to SmetaTreeModel::ColumnCount, so this array needs at least that many widths.
    const int widths[] = {250, 80, 20, 20, 40};
    for (int c = 0; c < SmetaTreeModel::ColumnCount; ++c)
        setColumnWidth(header, c, widths[c]);
}

void SmetaTreeController::BuildSmetaTree(TreeLevel select, int kod)
{
    if (!m_tree)
        return;
    // Rebuilding resets the model and loses the current node, so showTree selects one again.
    m_tree->BuildSmetaTree();
    showTree(select, kod);
}

void SmetaTreeController::showTree(TreeLevel select, int kod)
{
    m_view->expandAll();
    // If the wanted node is missing, the first row becomes current. With an empty tree there is no
    // row to select, so the commands are set for TreeLevel::None directly.
    if (!selectNode(select, kod)) {
        const QModelIndex first = m_tree->mtbSmetaTree().index(0, 0);
        if (first.isValid())
            m_view->setCurrentIndex(first);
        else
            applyCommands(TreeLevel::None);
    }
}

const SmetaTreeNode *SmetaTreeController::currentNode() const
{
    // Returns null with no tree attached, or when the current index maps to no node.
    return m_tree ? m_tree->mtbSmetaTree().node(m_view->currentIndex()) : nullptr;
}

bool SmetaTreeController::selectNode(TreeLevel level, int kod)
{
    if (!m_tree)
        return false;
    const QModelIndex node = m_tree->mtbSmetaTree().find(level, kod);
    if (!node.isValid())
        return false;
    m_view->setCurrentIndex(node);
    m_view->scrollTo(node);
    return true;
}

void SmetaTreeController::setSmetaStatus(int kodSmeta, int status)
{
    if (!m_tree)
        return;
    SmetaTreeModel &model = m_tree->mtbSmetaTree();
    model.setStatus(model.find(TreeLevel::Smeta, kodSmeta), status);
    DataSet &smeta = *m_tree->ibSmeta;
    // The dataset is refreshed only when it stands on this estimate, so that the information page
    // "Смета" shows the new status.
    if (smeta.integer(QStringLiteral("KOD")) == kodSmeta)
        guarded(m_ui, [&] { smeta.refreshCurrent(); });
}

void SmetaTreeController::moved()
{
    const SmetaTreeNode *node = currentNode();
    // Commands follow the new node first, even if moving the store below fails.
    applyCommands(node ? node->level() : TreeLevel::None);
    bool found = false;
    // The information page switches only when guarded completed and moveTo found the row.
    if (node && guarded(m_ui, [&] { found = m_tree->moveTo(node->level(), node->KOD); }) && found)
        m_info->showPage(node->level());
}

void SmetaTreeController::applyCommands(TreeLevel level)
{
    const TreeCommandStates s = TreeCommandsFor(level);
    const SmetaActions &a = m_actions;
    a.actCreateAktStroyka->setEnabled(s.createAktStroyka);
    a.actLoadSmetaExcel->setEnabled(s.loadSmetaExcel);
    a.actLoadSmetaKamdor->setEnabled(s.loadSmetaKamdor);
    a.actSmetaProcessing->setEnabled(s.smetaProcessing);
    a.actSmSmetaView->setEnabled(s.smSmetaView);
    a.actDeleteStroyka->setEnabled(s.deleteStroyka);
    a.actDeleteObekt->setEnabled(s.deleteObekt);
    a.actDeleteSmeta->setEnabled(s.deleteSmeta);
}

void SmetaTreeController::create(TreeLevel level)
{
    const SmetaTreeNode *selected = currentNode();
    // The new row's placement comes from the selected node's level and key, or from None and 0
    // when nothing is selected. If beginCreate refuses, no dialog opens.
    if (!m_tree
        || !m_tree->beginCreate(level, selected ? selected->level() : TreeLevel::None, selected ? selected->KOD : 0))
        return;
    TfmTreeItemEdit dialog(level, m_window);
    if (dialog.exec() != QDialog::Accepted) {
        // A rejected dialog drops the pending row that beginCreate prepared.
        m_tree->cancelCreated();
        return;
    }
    int kod = 0;
    // The key returned by saveCreated makes the new row current after the rebuild.
    if (guarded(m_ui, [&] { kod = m_tree->saveCreated(dialog.name()); }))
        showTree(level, kod);
}

void SmetaTreeController::remove(TreeLevel level)
{
    const SmetaTreeNode *node = currentNode();
    // A delete runs only when the current node is of the action's level. For example,
    // actDeleteObekt with an estimate current does nothing.
    if (!node || node->level() != level)
        return;
    // The parent's level and key are taken before deleting, so the parent can be selected
    // afterwards. A top-level node yields None and 0, and showTree then falls back to the first
    // row.
    const QModelIndex parent = m_tree->mtbSmetaTree().parent(m_view->currentIndex());
    const SmetaTreeNode *up = m_tree->mtbSmetaTree().node(parent);
    const TreeLevel parentLevel = up ? up->level() : TreeLevel::None;
    const int parentKod = up ? up->KOD : 0;
    if (m_tree->deleteNode(level, node->KOD))
        showTree(parentLevel, parentKod);
}
