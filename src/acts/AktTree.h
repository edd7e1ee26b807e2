#pragma once

#include "common/money/Money.h"

#include <QString>
#include <vector>

class AktCalendar;

namespace db {
class Connection;
}

// A node of the workspace's two trees, numbered 1, 2, 3 … in the order added;
// IDPARENT 0 for a root. KOD is the key of the row the node shows.
struct AktTreeNode
{
    int ID = 0;
    int IDPARENT = 0;
    QString NUM, NAME;
    int LEVEL = 0;
    int KOD = 0;
    // Acts view: the month column (from 0) that carries the act's total, -1 for none.
    int monthColumn = -1;
    Money amount;
};

// One month column of the acts view.
struct MonthFieldRec
{
    int KodMonth = 0;
    QString stFieldName;   // "MONTH_1", "MONTH_2", …
    QString stDisplayText; // the month's name in capitals
};

struct AktViewRows
{
    std::vector<MonthFieldRec> months;
    std::vector<AktTreeNode> nodes;
};

namespace AktTree {

// The objects tree: object, estimate, and for an estimate with acts its years,
// their months and the estimate's acts of each month (levels 1 to 5).
std::vector<AktTreeNode> ReadObektTree(db::Connection &work, const AktCalendar &calendar);

// The acts view: object, estimate, act (levels 1 to 3) and a column for every month
// of the project. An act's row carries its total — the sum over the total types of
// its whole-act totals — in the column of its own month.
AktViewRows ReadAktView(db::Connection &work, const AktCalendar &calendar);

} // namespace AktTree
