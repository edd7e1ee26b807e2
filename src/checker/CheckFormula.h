#pragma once

#include "checker/CheckTables.h"

class UserInteraction;

namespace verdix {

// What a loaded row is to the arithmetic check.
enum class LineType
{
    NotALine, // a heading, a total, the row of column numbers
    Rate,     // TIP "1"
    Resource, // TIP "2"
    End       // a rate numbered below the one before it: the estimate ends
};

// Classifies the rows of mtbLoad in order, remembering the last rate number.
class LineClassifier
{
public:
    LineType classify(const LoadRow &row);

private:
    qulonglong m_lastRate = 0;
};

// The arithmetic check "Проверка формул": every rate and resource line of mtbLoad,
// up to the end of the estimate, with its amount recomputed by RoundEx.
// roundSumma is the setting "Округлять итоги". Advances the progress per loaded row.
// Throws AppError, naming the line, for an amount beyond the range of money.
CheckMathTable CheckFormula(const LoadTable &mtbLoad, bool roundSumma, UserInteraction &ui);

} // namespace verdix
