#pragma once

#include "estimates/SmetaTree.h"

#include <QObject>
#include <functional>

class ConstructionTree;
class QTreeView;
class QWidget;
class TreeInfoPages;
class UserInteraction;
struct SmetaActions;

// The construction tree on the page "Смета": moving in it (commands, information pages),
// creating projects, objects and estimates with their dialogs, deleting them.
class SmetaTreeController : public QObject
{
    Q_OBJECT

public:
    SmetaTreeController(QTreeView *view, TreeInfoPages *info, const SmetaActions &actions, UserInteraction &ui,
                        QWidget *window);

    // Shows a store's tree (nullptr: none, every tree command off).
    void attach(ConstructionTree *tree);
    // Rebuilds the tree from the store and selects the node of the level and key, or
    // the first node when there is none.
    void BuildSmetaTree(TreeLevel select = TreeLevel::None, int kod = 0);

    const SmetaTreeNode *currentNode() const;
    // Makes the node of the level and key current; false when the tree has none.
    bool selectNode(TreeLevel level, int kod);

    // The estimate's new status after a load or a processing: its node changes in memory
    // (the tree is not rebuilt) and the page "Смета" reads its row again.
    void setSmetaStatus(int kodSmeta, int status);

    // What a double click on an estimate does (opens it in a tab).
    void setOpenHandler(std::function<void(const SmetaTreeNode &)> open) { m_open = std::move(open); }

private:
    // Shows the tree just built, with the node of the level and key (or the first) current.
    void showTree(TreeLevel select, int kod);
    void moved();
    void applyCommands(TreeLevel level);
    void create(TreeLevel level);
    void remove(TreeLevel level);

    QTreeView *m_view;
    TreeInfoPages *m_info;
    const SmetaActions &m_actions;
    UserInteraction &m_ui;
    QWidget *m_window;
    ConstructionTree *m_tree = nullptr;
    std::function<void(const SmetaTreeNode &)> m_open;
};
