/*
 * Builds the project, object and estimate tree of the estimate store as a flat list of numbered
 * nodes, and supplies the texts and command states shown for them. readRows groups each table's
 * rows by parent key, BuildSmetaTreeNodes walks those groups from the projects down, and
 * SmetaStatusName and TreeCommandsFor depend only on a node's level and status.
 */
#include "estimates/SmetaTree.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <QHash>

QString SmetaTreeNode::STATUS_NAME() const
{
    return SmetaStatusName(level(), STATUS);
}

QString SmetaStatusName(TreeLevel level, std::optional<int> status)
{
    if (level != TreeLevel::Smeta)
        return {};
    // A NULL status counts as NoData.
    switch (status.value_or(SmetaStatus::NoData)) {
    case SmetaStatus::NoData:
        return QStringLiteral("Нет данных");
    case SmetaStatus::Loaded:
        return QStringLiteral("Загружен");
    case SmetaStatus::Processed:
        return QStringLiteral("Обработан");
    default:
        return {};
    }
}

QString NotFoundText(TreeLevel level, int kod)
{
    switch (level) {
    case TreeLevel::Stroyka:
        return QStringLiteral("Стройка с кодом %1 не найдена").arg(kod);
    case TreeLevel::Obekt:
        return QStringLiteral("Объект с кодом %1 не найден").arg(kod);
    // Estimates and the None level both get the estimate text.
    default:
        return QStringLiteral("Смета с кодом %1 не найдена").arg(kod);
    }
}

namespace {

struct TreeRow
{
    int kod = 0;
    QString name;
    std::optional<int> status;
};

// Rows of one table ordered by KOD and grouped by their parent key (0 for projects).
QHash<int, std::vector<TreeRow>> readRows(db::Connection &smeta, const QString &sql)
{
    QHash<int, std::vector<TreeRow>> byParent;
    db::Cursor c = smeta.query(sql);
    while (c.next()) {
        TreeRow row;
        row.kod = c.toInt(0);
        // Names are cut to kTreeNameLength characters.
        row.name = c.toString(2).left(kTreeNameLength);
        if (!c.isNull(3))
            row.status = c.toInt(3);
        // A NULL parent key files the row under 0, the same key the project query selects for
        // every project.
        byParent[c.isNull(1) ? 0 : c.toInt(1)].push_back(std::move(row));
    }
    return byParent;
}

} // namespace

std::vector<SmetaTreeNode> BuildSmetaTreeNodes(db::Connection &smeta)
{
    const auto projects = readRows(smeta, QStringLiteral("SELECT KOD, 0, NAME, STATUS FROM STROYKA ORDER BY KOD"));
    const auto objects = readRows(smeta, QStringLiteral("SELECT KOD, KOD_STROYKA, NAME, STATUS FROM OBEKT ORDER BY KOD"));
    const auto estimates = readRows(smeta, QStringLiteral("SELECT KOD, KOD_OBEKT, NAME, STATUS FROM SMETA ORDER BY KOD"));

    std::vector<SmetaTreeNode> nodes;
    const auto add = [&nodes](const TreeRow &row, int parent, TreeLevel level) {
        // Ids follow insertion order from 1. Example: project 5 holding object 7, which holds
        // estimates 9 and 10, gives ids 1, 2, 3 and 4 with parents 0, 1, 2 and 2.
        const int id = int(nodes.size()) + 1;
        nodes.push_back({id, parent, row.name, int(level), row.status, row.kod});
        return id;
    };
    // One shared empty list stands in for any parent without children, so a lookup never adds keys
    // to the const hashes.
    static const std::vector<TreeRow> none;
    const auto childrenOf = [](const QHash<int, std::vector<TreeRow>> &rows, int kod) -> const std::vector<TreeRow> & {
        const auto it = rows.constFind(kod);
        return it == rows.cend() ? none : *it;
    };
    // Only rows reached from a project are added; an object or estimate whose parent key matches
    // no row is never visited.
    for (const TreeRow &project : childrenOf(projects, 0)) {
        const int projectNode = add(project, 0, TreeLevel::Stroyka);
        for (const TreeRow &object : childrenOf(objects, project.kod)) {
            const int objectNode = add(object, projectNode, TreeLevel::Obekt);
            for (const TreeRow &estimate : childrenOf(estimates, object.kod))
                add(estimate, objectNode, TreeLevel::Smeta);
        }
    }
    return nodes;
}

TreeCommandStates TreeCommandsFor(TreeLevel level)
{
    TreeCommandStates s;
    // For level None no flag is set, so every command stays off.
    s.createAktStroyka = s.deleteStroyka = level == TreeLevel::Stroyka;
    s.deleteObekt = level == TreeLevel::Obekt;
    s.loadSmetaExcel = s.loadSmetaKamdor = s.smetaProcessing = s.smSmetaView = s.deleteSmeta =
        level == TreeLevel::Smeta;
    return s;
}
