#pragma once

#include "estimates/SmetaTree.h"

#include <QAbstractItemModel>

// The construction tree (mtbSmetaTree) as an item model: projects are the roots,
// objects their children, estimates the objects' children.
class SmetaTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { ColName, ColStatusName, ColStatus, ColLevel, ColKod, ColumnCount };

    explicit SmetaTreeModel(QObject *parent = nullptr);

    // Replaces every node; parents come before their children.
    void setNodes(std::vector<SmetaTreeNode> nodes);
    const std::vector<SmetaTreeNode> &nodes() const { return m_nodes; }

    const SmetaTreeNode *node(const QModelIndex &index) const;
    QModelIndex indexOfId(int id, int column = 0) const;
    // The node of a level with a key; invalid when there is none.
    QModelIndex find(TreeLevel level, int kod) const;
    // Changes a node's status in memory (loading and processing do not rebuild the tree).
    void setStatus(const QModelIndex &index, int status);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<int> &childrenOf(const QModelIndex &parent) const;

    std::vector<SmetaTreeNode> m_nodes;
    std::vector<int> m_parent;                // position of each node's parent, -1 for roots
    std::vector<int> m_row;                   // row of each node under its parent
    std::vector<std::vector<int>> m_children; // positions of each node's children
    std::vector<int> m_roots;
};
