/*
 * Presents the node list from BuildSmetaTreeNodes as a Qt tree model. setNodes derives from each
 * node's IDPARENT its parent position, its row among its siblings and its children's positions.
 * Every index carries the node's position in m_nodes as its internal id, which index, parent, data
 * and setStatus read back. Lookups by ID, or by level and KOD, scan the whole list.
 */
#include "estimates/SmetaTreeModel.h"

#include <QHash>

SmetaTreeModel::SmetaTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

void SmetaTreeModel::setNodes(std::vector<SmetaTreeNode> nodes)
{
    beginResetModel();
    m_nodes = std::move(nodes);
    const size_t n = m_nodes.size();
    // -1 marks a root node.
    m_parent.assign(n, -1);
    m_row.assign(n, 0);
    m_children.assign(n, {});
    m_roots.clear();
    QHash<int, int> positionOfId;
    positionOfId.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const SmetaTreeNode &node = m_nodes[i];
        // Only nodes already seen can be parents, so a node whose parent comes later or is missing
        // becomes a root. The depth-first order of BuildSmetaTreeNodes puts every parent before
        // its children.
        const auto parent = positionOfId.constFind(node.IDPARENT);
        std::vector<int> &siblings = node.IDPARENT == 0 || parent == positionOfId.cend() ? m_roots
                                                                                         : m_children[size_t(*parent)];
        if (&siblings != &m_roots)
            m_parent[i] = *parent;
        // The row is the number of siblings added before the node. Example: a project's third
        // object gets row 2.
        m_row[i] = int(siblings.size());
        siblings.push_back(int(i));
        positionOfId.insert(node.ID, int(i));
    }
    endResetModel();
}

const SmetaTreeNode *SmetaTreeModel::node(const QModelIndex &index) const
{
    // Indexes from other models are rejected, because their internal ids are not positions in this
    // list.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return &m_nodes[size_t(index.internalId())];
}

QModelIndex SmetaTreeModel::indexOfId(int id, int column) const
{
    // Linear scan; an invalid index is returned when no node has the id.
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].ID == id)
            return createIndex(m_row[i], column, quintptr(i));
    return {};
}

QModelIndex SmetaTreeModel::find(TreeLevel level, int kod) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].LEVEL == int(level) && m_nodes[i].KOD == kod)
            return createIndex(m_row[i], 0, quintptr(i));
    return {};
}

void SmetaTreeModel::setStatus(const QModelIndex &index, int status)
{
    if (!node(index))
        return;
    const size_t i = size_t(index.internalId());
    m_nodes[i].STATUS = status;
    // Both status columns are derived from STATUS, so the range from ColStatusName to ColStatus is
    // reported as changed.
    emit dataChanged(createIndex(m_row[i], ColStatusName, quintptr(i)), createIndex(m_row[i], ColStatus, quintptr(i)));
}

const std::vector<int> &SmetaTreeModel::childrenOf(const QModelIndex &parent) const
{
    return parent.isValid() ? m_children[size_t(parent.internalId())] : m_roots;
}

QModelIndex SmetaTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 can have children, as Qt views expect.
    if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const std::vector<int> &children = childrenOf(parent);
    if (row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, column, quintptr(children[size_t(row)]));
}

QModelIndex SmetaTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int p = m_parent[size_t(child.internalId())];
    // A parent's index uses its own row among its siblings, in column 0.
    return p < 0 ? QModelIndex() : createIndex(m_row[size_t(p)], 0, quintptr(p));
}

int SmetaTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(parent).size());
}

int SmetaTreeModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant SmetaTreeModel::data(const QModelIndex &index, int role) const
{
    const SmetaTreeNode *n = node(index);
    if (!n || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColName:
        return n->NAME;
    case ColStatusName:
        return n->STATUS_NAME();
    case ColStatus:
        // A NULL status is shown as an empty text rather than as 0.
        return n->STATUS ? QVariant(*n->STATUS) : QVariant(QString());
    case ColLevel:
        return n->LEVEL;
    case ColKod:
        return n->KOD;
    default:
        return {};
    }
}

QVariant SmetaTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Headers are centred in every section.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColName:
        return QStringLiteral("НАИМЕНОВАНИЕ");
    case ColStatusName:
        return QStringLiteral("СТАТУС");
    case ColStatus:
        return QStringLiteral("STATUS");
    case ColLevel:
        return QStringLiteral("LEVEL");
    case ColKod:
        return QStringLiteral("KOD");
    default:
        return {};
    }
}
