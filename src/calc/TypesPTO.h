#pragma once

#include "common/money/Money.h"

#include <QString>
#include <array>

// The records every calculation of the acts speaks in.

// One row of totals. Maps one to one onto SUMMA, ZP, MASH, MAT, OBO, TRANSP, SKLAD,
// PER and TRUD of the totals tables.
struct ItogType
{
    Money Summa, Zp, Mash, Mat, Obo, Transp, Sklad, Per;
    double Trud = 0; // man-hours

    friend bool operator==(const ItogType &, const ItogType &) = default;
};

// Total types (TIP_ITOG), which are also the cost groups of a totals record.
enum ItogTip : int {
    itogSmr = 1,    // general costs: labour, machines, local materials, carriage
    itogObo = 2,    // equipment
    itogMetal = 3,  // metal structures
    itogKabel = 4,  // cable products
    itogImport = 5, // imported materials
};
constexpr int ItogTipCount = 5;

// Five rows of totals indexed by total type 1 to 5 (use at()).
struct ItogAllType
{
    std::array<ItogType, ItogTipCount> groups{};

    ItogType &at(int tip) { return groups.at(size_t(tip - 1)); }
    const ItogType &at(int tip) const { return groups.at(size_t(tip - 1)); }

    friend bool operator==(const ItogAllType &, const ItogAllType &) = default;
};

// The sixteen coefficients of a project (percentages, zRisk a multiplier).
// The first ten are the warehouse and transport surcharges of the cost groups;
// the last six enter the surcharge chain of the report forms.
struct IDataType
{
    double SkladMat = 0, SkladImport = 0, SkladMetal = 0, SkladKabel = 0, SkladObo = 0;
    double TranspMat = 0, TranspImport = 0, TranspMetal = 0, TranspKabel = 0, TranspObo = 0;
    double zPPH = 0, zPZP = 0, zInsurance = 0, zRisk = 0, zNDS = 0, zPZZ = 0;

    friend bool operator==(const IDataType &, const IDataType &) = default;
};

// Resource classes that follow from a determinant code KODV.
enum ResClass : int {
    classTrud = 1,      // workers' labour
    classMash = 2,      // machines
    classMat = 3,       // local materials
    classObo = 4,       // equipment
    classPer = 5,       // carriage of goods
    classRabota = 6,    // a work item costed from its resources
    classEmpty = 7,     // no code
    classMetal = 8,     // metal structures
    classKabel = 9,     // cable products
    classImport = 10,   // imported materials
    classUnknown = 100, // any other code
};

// An estimate line (AKT_RAB or NAKOP_RAB) as the cost breakdown reads it.
struct RabLine
{
    QString NUM; // position in the estimate, names the line in messages
    QString KODV;
    double KOL = 0;
    Money PRICE;
};

// A resource of that line (AKT_RES or NAKOP_RES).
struct ResLine
{
    QString KODR;
    QString KODV;
    double NORMAR = 0;
    double RASHOD = 0;
    Money PRICE;
    int STATUS_COUNT = 0; // 0 counted, 1 left out of the calculations
};

// How CountRabItog reads the quantities of the resources.
enum class CountMode {
    PerUnit, // NORMAR: the cost of one unit of the line
    Volume,  // RASHOD: the cost of the volume the resources describe
};
