/*
 * Shows the flat node list from AktTree as a Qt tree. setNodes groups each node's children under
 * its parent's ID, and index, parent and rowCount walk those groups. A model index carries the
 * node's position in m_nodes as its internal id; that position is the node's ID minus one when IDs
 * run 1, 2, 3 … in order. Columns after the first two are months, and a node's amount appears in
 * at most one of them.
 */
#include "acts/AktTreeModel.h"

#include "common/RegionalFormat.h"

namespace {
constexpr int kFixedColumns = 2;
}

// m_children starts with the root's empty list, so rowCount on a model that was never filled gives
// 0.
AktTreeModel::AktTreeModel(QObject *parent) : QAbstractItemModel(parent), m_children(1) {}

void AktTreeModel::setNodes(std::vector<AktTreeNode> nodes, std::vector<MonthFieldRec> months)
{
    beginResetModel();
    m_nodes = std::move(nodes);
    m_months = std::move(months);
    // There is one list per possible ID plus slot 0 for the roots, and an IDPARENT outside 0..size
    // goes under the root. For A (ID 1, root) with B (ID 2) and C (ID 3) under it: m_children[0] =
    // {0}, m_children[1] = {1, 2}, m_rowInParent = {0, 0, 1}.
    m_children.assign(m_nodes.size() + 1, {});
    m_rowInParent.assign(m_nodes.size(), 0);
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const int parent = m_nodes[i].IDPARENT;
        std::vector<int> &siblings = m_children[size_t(parent >= 0 && size_t(parent) <= m_nodes.size() ? parent : 0)];
        m_rowInParent[i] = int(siblings.size());
        siblings.push_back(int(i));
    }
    endResetModel();
}

const AktTreeNode &AktTreeModel::node(const QModelIndex &index) const
{
    return m_nodes[size_t(index.internalId())];
}

QModelIndex AktTreeModel::indexOfId(int id) const
{
    if (id < 1 || size_t(id) > m_nodes.size())
        return {};
    return createIndex(m_rowInParent[size_t(id - 1)], 0, quintptr(id - 1));
}

QModelIndex AktTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // The parent's ID picks its child list, and the entry at row is the child's position in
    // m_nodes.
    const size_t parentId = parent.isValid() ? size_t(m_nodes[size_t(parent.internalId())].ID) : 0;
    return createIndex(row, column, quintptr(m_children[parentId][size_t(row)]));
}

QModelIndex AktTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOfId(node(child).IDPARENT);
}

int AktTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const size_t id = parent.isValid() ? size_t(node(parent).ID) : 0;
    return int(m_children[id].size());
}

int AktTreeModel::columnCount(const QModelIndex &) const
{
    return kFixedColumns + int(m_months.size());
}

QVariant AktTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const AktTreeNode &n = node(index);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return n.NAME;
        if (index.column() == 1)
            return n.NUM;
        // A monthColumn of -1 never matches, because this line is reached only for columns 2 and
        // up.
        if (n.monthColumn == index.column() - kFixedColumns)
            return RegionalFormat::current().amountToText(n.amount.toDecimal());
        return {};
    case Qt::TextAlignmentRole:
        return index.column() >= kFixedColumns ? QVariant(Qt::AlignCenter) : QVariant();
    case KodRole:
        return n.KOD;
    case LevelRole:
        return n.LEVEL;
    case IdRole:
        return n.ID;
    default:
        return {};
    }
}

QVariant AktTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Наименование объектов, смет");
    if (section == 1)
        return QStringLiteral("Номер");
    const size_t month = size_t(section - kFixedColumns);
    return month < m_months.size() ? m_months[month].stDisplayText : QVariant();
}
