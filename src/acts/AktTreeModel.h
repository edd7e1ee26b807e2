#pragma once

#include "acts/AktTree.h"

#include <QAbstractItemModel>
#include <QStringList>

// Either of the workspace's trees as an item model: columns "Наименование объектов,
// смет" and "Номер", then one amount column per month of the acts view.
class AktTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role { KodRole = Qt::UserRole, LevelRole, IdRole };

    explicit AktTreeModel(QObject *parent = nullptr);

    void setNodes(std::vector<AktTreeNode> nodes, std::vector<MonthFieldRec> months = {});
    const AktTreeNode &node(const QModelIndex &index) const;
    const std::vector<AktTreeNode> &nodes() const { return m_nodes; }
    const std::vector<MonthFieldRec> &months() const { return m_months; }
    // The index of the node with that ID in column 0; invalid when there is none.
    QModelIndex indexOfId(int id) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<AktTreeNode> m_nodes;
    std::vector<MonthFieldRec> m_months;
    // Positions in m_nodes: the children of each node (index ID) and of the root (0).
    std::vector<std::vector<int>> m_children;
    std::vector<int> m_rowInParent;
};
