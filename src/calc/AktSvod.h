#pragma once

#include "common/money/Money.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}
class UserInteraction;

// The comparative summary of an estimate: each line and resource set against what the
// acts of every month of the project did.

// One month column group; n counts from 1 in the order the months were opened.
struct SvodMonthRec
{
    int KodAktMonth = 0; // AKT_MONTH.KOD: the act of this month gives the column's values
    int KodMonth = 0;    // the calendar month code
    QString stAkt;       // the month's name in capitals
    QString stKol, stPrice, stSumma; // "KOL_n", "PRICE_n", "SUMMA_n"
};

struct SvodMonthValues
{
    double KOL = 0;
    Money PRICE, SUMMA;
};

struct SvodRow
{
    int KOD = 0; // AKT_RAB.KOD, or AKT_RES.KOD of a resource row
    bool isResource = false;
    QString NUM, KODE, NAME, KODI, TIP;
    double KOL = 0;
    Money PRICE, SUMMA;
    std::vector<SvodMonthValues> months; // one per month column
    double ITOG_KOL = 0, DIF_KOL = 0;
    Money ITOG_SUMMA, DIF_SUMMA;
};

struct AktSvod
{
    std::vector<SvodMonthRec> months;
    std::vector<SvodRow> rows;
    // Footers: a month's total adds line and resource rows; the other three add lines only.
    std::vector<Money> monthTotals;
    Money totalSumma, totalItogSumma, totalDifSumma;
};

// The name of a calendar month code (SP_MONTH).
using MonthNameFun = std::function<QString(int monthCode)>;

// The project's months as summary columns: AKT_MONTH in key order, every one of them.
std::vector<SvodMonthRec> SvodMonths(db::Connection &work, const MonthNameFun &monthName);

// Builds the summary of an estimate; without rows only its columns. Reads the acts set-based
// (one query for the lines' volumes, one for the resources'), the progress advancing per line.
AktSvod CreateAktSvod(db::Connection &work, int kodAktSmeta, bool withRows, const MonthNameFun &monthName,
                      UserInteraction &ui);

// The column titles of the summary grid, upper and lower level split by "|".
QStringList SvodColumnTitles(const AktSvod &svod);
