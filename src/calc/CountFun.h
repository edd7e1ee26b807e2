#pragma once

#include "calc/TypesPTO.h"
#include "common/AppError.h"

#include <vector>

// Class lookups, the cost breakdown of a line and the arithmetic on totals records.

// A determinant code that is not a whole number: the calculation stops here.
class KodVError : public AppError
{
public:
    KodVError(const QString &kodv, const QString &lineNum);
    const QString &kodv() const { return m_kodv; }

private:
    QString m_kodv;
};

// The resource class of a determinant code: empty gives 7, other whole numbers by the
// class table (unknown ones 100). Throws KodVError (lineNum names the line) for any other text.
int KodVToClass(const QString &kodv, const QString &lineNum = {});
// The class heading ("НЕ ОПРЕДЕЛЕН" for 7, 100 and anything else).
QString ClassToName(int resClass);
// The codes of the class for a KODV IN (...) filter ("100" for 7, 100 and anything else).
QString ClassToKodVList(int resClass);
// One of the 39 labour codes ("000001" is tested by the callers themselves).
bool IsTrudResurs(const QString &kodr);

void ClearItog(ItogType &itog);
void ClearItogAll(ItogAllType &itog);
ItogType AddItog(const ItogType &a, const ItogType &b);
ItogAllType AddItogAll(const ItogAllType &a, const ItogAllType &b);
// The five groups added into one row.
ItogType SumItogAll(const ItogAllType &itog);

// Zero totals but for the amount placed by class (nothing for 1, 6, 7, 100).
ItogAllType AddSummaByClass(int resClass, Money amount);

// The cost breakdown of a line: from its counted resources for a work item (class 6),
// nothing for class 7, otherwise the line's price times its volume by its class.
ItogAllType CountRabItog(const RabLine &line, const std::vector<ResLine> &resources, CountMode mode);

// The row with the transport and warehouse surcharges of total type tip recomputed
// from the project's percentages; a zero percentage keeps the row's own value.
ItogType CountSkladTransp(int tip, const ItogType &row, const IDataType &koof);
