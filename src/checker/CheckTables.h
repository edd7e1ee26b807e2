#pragma once

#include "common/money/Money.h"

#include <QString>
#include <vector>

namespace verdix {

// The tables of one estimate's check, as the checking frame holds them.

// mtbLoad: a row of the sheet as read, all texts.
struct LoadRow
{
    QString NUM, KODE, NAME, GAUGE, NORMA_R, RASHOD, PRICE, SUMMA;
};

// mtbCheckMath: a rate ("1") or resource ("2") line, recomputed.
struct CheckMathRow
{
    QString NUM;
    QString TIP;
    int KODV = 0; // class of a rate's basis code, 0 on resource lines
    QString KODE;
    QString NAME;
    QString GAUGE;
    double NORMA_R = 0; // on a rate line the quantity of work
    double RASHOD = 0;
    Money PRICE;
    Money SUMMA;        // as printed in the estimate
    Money SUMMA_CHECK;  // recomputed
    Money SUMMA_DIFFER; // SUMMA - SUMMA_CHECK
};

// mtbCheckBase: an estimate line beside its counterpart in the normative base.
struct CheckBaseRow
{
    // KOD_OK: what the comparison found (0: not compared).
    enum : int { NotCompared = 0, Found = 1, NotInBase = 2, NotInBaseRate = 3, MissingInEstimate = 4 };
    // KOD_NORM: whether the norms agree.
    enum : int { NormEqual = 1, NormDiffers = 2 };

    int mathRow = -1; // the mtbCheckMath row of the estimate side; -1 for a base resource the estimate lacks
    QString NUM;
    QString TIP;
    QString KODE;
    QString NAME;
    QString GAUGE;
    double NORMA_R = 0;
    double RASHOD = 0;
    QString BASE_KODE;
    QString BASE_NAME;
    QString BASE_GAUGE;      // the base's unit code
    QString BASE_GAUGE_NAME; // its name, as shown
    double BASE_NORMA_R = 0;
    double BASE_RASHOD = 0;
    int KOD_OK = NotCompared;
    int KOD_NORM = 0; // 0 when not set

    bool hasEstimateSide() const { return mathRow >= 0; }
};

using LoadTable = std::vector<LoadRow>;
using CheckMathTable = std::vector<CheckMathRow>;
using CheckBaseTable = std::vector<CheckBaseRow>;

} // namespace verdix
