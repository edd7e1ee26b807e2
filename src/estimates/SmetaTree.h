#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// Estimate status, SMETA.STATUS.
namespace SmetaStatus {
inline constexpr int NoData = 0;
inline constexpr int Loaded = 1;
inline constexpr int Processed = 2;
} // namespace SmetaStatus

// Levels of the construction tree.
enum class TreeLevel { None = 0, Stroyka = 1, Obekt = 2, Smeta = 3 };

// One node of the construction tree (a project, an object or an estimate).
struct SmetaTreeNode
{
    int ID = 0;                // 1, 2, 3, ... in the order of a depth-first walk by KOD
    int IDPARENT = 0;          // 0 for a project
    QString NAME;              // cut to kTreeNameLength characters
    int LEVEL = 0;             // TreeLevel
    std::optional<int> STATUS; // the row's STATUS as stored
    int KOD = 0;               // key of the row in STROYKA, OBEKT or SMETA

    QString STATUS_NAME() const;
    TreeLevel level() const { return TreeLevel(LEVEL); }
};

inline constexpr int kTreeNameLength = 100;

// "Смета с кодом 99 не найдена", "Объект с кодом 99 не найден", "Стройка с кодом 99 не найдена".
QString NotFoundText(TreeLevel level, int kod);

// The text of an estimate status: 0 or empty "Нет данных", 1 "Загружен", 2 "Обработан";
// empty for any other value and for projects and objects.
QString SmetaStatusName(TreeLevel level, std::optional<int> status);

// Reads the projects, objects and estimates of the estimate store (one query per table)
// and numbers them depth-first, ordered by KOD at each level. Objects and estimates
// whose parent row does not exist are left out.
std::vector<SmetaTreeNode> BuildSmetaTreeNodes(db::Connection &smeta);

// Which tree commands a node of a level allows.
struct TreeCommandStates
{
    bool createAktStroyka = false;
    bool loadSmetaExcel = false;
    bool loadSmetaKamdor = false;
    bool smetaProcessing = false;
    bool smSmetaView = false;
    bool deleteStroyka = false;
    bool deleteObekt = false;
    bool deleteSmeta = false;
};
TreeCommandStates TreeCommandsFor(TreeLevel level);
