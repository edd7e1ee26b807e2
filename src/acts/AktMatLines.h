#pragma once

#include "common/money/Money.h"

#include <QString>
#include <vector>

namespace db {
class Connection;
}

// A material row of an act (NAKOP_MAT) with the estimate's row of that material (AKT_MAT).
struct AktMatLine
{
    int kodAktMat = 0;
    QString kodv;
    double kol = 0;
    Money price;
    bool inSmeta = false; // the estimate has the material; without it name and unit are "-"
    QString name, unit;
    double kolSmeta = 0;
    Money summaSmeta;
};

// The act's material rows by section, resource code and key.
std::vector<AktMatLine> ReadAktMatLines(db::Connection &work, int kodAkt);
