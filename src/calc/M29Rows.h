#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// A row of the M29 report's table (M29_1) as FillM29 left it; a column without a value is
// empty (texts) or has none (quantities).
struct M29Row
{
    QString KOD_STROKA, NAME_WORK_MAT, KODV, GAUGE_NAME;
    std::optional<double> NORMA_RASHOD;
    QString KOD_RASHOD;
    std::optional<double> KOL_RABOT;
    std::array<std::optional<double>, 12> KOL_RABOT_M; // by calendar month, January first
};

// Every row in stored order.
std::vector<M29Row> ReadM29Rows(db::Connection &work);
