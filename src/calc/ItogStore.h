#pragma once

#include "calc/TypesPTO.h"

#include <array>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// The stored totals of an act (ITOG_NAKOP, by KOD_AKT) or of an estimate (ITOG_AKT_SMETA,
// by KOD_AKT_SMETA): one row per section (-1 the whole) and total type 1 to 5.

enum class ItogOwner { Akt, AktSmeta };

constexpr int WholeRazdel = -1;

// The groups whose Summa is not 0, each with its transport and warehouse surcharges
// computed on the group; the other groups zero, their hours included.
ItogAllType SurchargedItog(const ItogAllType &all, const IDataType &koof);
// Adds the groups whose Summa is not 0 into the owner's rows of the section; a missing
// row is made. The amounts are stored with two decimals.
void AddItogRows(db::Connection &work, ItogOwner owner, int kod, int razdel, const ItogAllType &all);
// SurchargedItog stored with AddItogRows.
void AddItogNakop(db::Connection &work, ItogOwner owner, int kod, int razdel, const ItogAllType &all,
                  const IDataType &koof);
// Every row of the owner set to zero, whichever section key it carries; the rows stay.
void ClearItogAllSections(db::Connection &work, ItogOwner owner, int kod);
// The five whole rows an act or estimate starts with, made when it has none.
void EnsureWholeItogRows(db::Connection &work, ItogOwner owner, int kod);

// The sections the owner has rows of: the whole (-1) first, then the section keys in order.
std::vector<int> ItogSections(db::Connection &work, ItogOwner owner, int kod);

// Readers; a missing row reads as zero.
ItogType GetItogNakop(db::Connection &work, int kodAkt, int razdel, int tip);
ItogType GetItogAktSmeta(db::Connection &work, int kodAktSmeta, int razdel, int tip);
ItogAllType GetItogNakopAll(db::Connection &work, int kodAkt, int razdel);
ItogAllType GetItogAktSmetaAll(db::Connection &work, int kodAktSmeta, int razdel);
// The SUMMA of the act's first row of each total type, in stored order, whichever section
// it belongs to; no value for a type without rows.
std::array<std::optional<Money>, ItogTipCount> GetItogNakopFirstOfTypes(db::Connection &work, int kodAkt);
// Whether the owner has any totals row.
bool HasItogRows(db::Connection &work, ItogOwner owner, int kod);
// The five whole rows of the act added into one.
ItogType GetItogNakopSum(db::Connection &work, int kodAkt);
// The same, as the workspace and the reports ask for it.
inline ItogType GetAktItog(db::Connection &work, int kodAkt)
{
    return GetItogNakopSum(work, kodAkt);
}
inline ItogAllType GetSmetaItogAll(db::Connection &work, int kodAktSmeta, int razdel)
{
    return GetItogAktSmetaAll(work, kodAktSmeta, razdel);
}

// Running totals of an estimate's acts up to a month (an AKT_MONTH key, the project's
// months in their order): both totals the sum of the acts, last the latest act's own.
struct ItogToMonth
{
    ItogType total1, total2, last;
};
struct ItogAllToMonth
{
    ItogAllType total1, total2, last;
};
ItogToMonth GetItogToMonth(db::Connection &work, int kodAktSmeta, int kodAktMonth);
ItogAllToMonth GetItogAllToMonth(db::Connection &work, int kodAktSmeta, int razdel, int kodAktMonth);
