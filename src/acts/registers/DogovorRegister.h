#pragma once

#include "common/money/Money.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// The contracts (DOGOVOR of SPUSER.FDB) between a customer and a contractor.
struct DogovorRow
{
    QString DOG_NUM;
    QDate DOG_DATE;
    QDate DATE_END;
    int KOD_ORGAN_ZAKAZ = 0;
    int KOD_ORGAN_PODR = 0;
    Money SUMMA;
    QString NOTE;
    QString STROYKA_NAME;
};

// Writes a new contract and commits; returns its key. Both organisations must exist
// and the texts fit their columns (RegisterError otherwise).
int AddDogovor(db::Connection &spuser, const DogovorRow &row);
bool DogovorExists(db::Connection &spuser, int kod);
