#pragma once

#include "estimates/SmetaTreeModel.h"
#include "common/dataset/DataSet.h"

#include <memory>

class TfmDM;
class UserInteraction;

// The construction tree of the main window: its own datasets over STROYKA, OBEKT and
// SMETA (positioned by the tree and used to create rows), the tree built from the store,
// and the commands that move in it, create and delete.
class ConstructionTree
{
public:
    ConstructionTree(TfmDM &dm, UserInteraction &ui);
    ~ConstructionTree();

    // Opens ibStroyka, ibObekt and ibSmeta (in this order), each on its first row.
    void open();
    void close();

    void BuildSmetaTree();
    SmetaTreeModel &mtbSmetaTree() { return m_tree; }

    // Positions the dataset of the level on the key, and those of the levels above
    // on the node's ancestors, so that what is created next goes under the node
    // the user sees selected. Returns whether the row of the level was found.
    bool moveTo(TreeLevel level, int kod);
    DataSet *dataSet(TreeLevel level) const;

    // Begins a new row of the level under the project or object of the selected node
    // (the node itself or one of its ancestors); false (telling the user) when there is none.
    bool beginCreate(TreeLevel level, TreeLevel selectedLevel = TreeLevel::None, int selectedKod = 0);
    // Saves the begun row with its name, rebuilds the tree and returns the new key.
    // On an error (also a parent deleted meanwhile by another user) the row is
    // cancelled and the error passes on.
    int saveCreated(const QString &name);
    void cancelCreated();
    TreeLevel creating() const { return m_creating; }

    // Asks "Удалить Смету?" (Объект, Стройку) and deletes the row of that level with
    // everything below it in one transaction, then rebuilds. A row that is no longer
    // there and a database error are told; the tree then stays as it was. True when
    // the row was deleted.
    bool deleteNode(TreeLevel level, int kod);

    std::unique_ptr<DataSet> ibStroyka, ibObekt, ibSmeta;

private:
    TfmDM &m_dm;
    UserInteraction &m_ui;
    SmetaTreeModel m_tree;
    TreeLevel m_creating = TreeLevel::None;
    int m_parentKod = 0; // of the row being created
};
