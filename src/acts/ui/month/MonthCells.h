#pragma once

#include "common/money/Money.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

class UserInteraction;

// What the month view's grids show alike: their colours, amounts, counting marks and
// the prices typed into them.
namespace MonthCells {

inline const QColor kGreen(0, 128, 0);
inline const QColor kRed(255, 0, 0);

// A price typed into a grid; a text that is no amount is told and gives nothing.
std::optional<Money> enteredPrice(const QVariant &value, UserInteraction &ui);
// An amount grouped for reading; its editor gets the plain number to change.
QString amount(Money value, int role);
// The counting mark of a resource or material.
QString counted(int statusCount);

} // namespace MonthCells
