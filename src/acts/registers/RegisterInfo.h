#pragma once

#include "common/money/Decimal.h"

#include <QString>

namespace db {
class Connection;
}

// A contract, as the acts and reports need it.
struct DogovorInfoRec
{
    int iKodDogovor = 0;
    QString DogNum;
    QString DogDate; // the short date format of the settings
    QString StroykaName;
    Decimal Summa{0, 2};
};

// An organisation, as the acts and reports need it.
struct OrganInfoRec
{
    int iKodOrgan = 0;
    QString Name, Adres, Telefon, RS, Bank, MFO, INN, OKONX, NDS_INN, fioRukovod, fioBuhgalter;
};

// The organisation's name for display: "-" for an empty key, an empty text for one in no row.
QString GetOrganName(db::Connection &spuser, const QString &kod);
// The contract of the key; key 0 and empty texts when there is none.
DogovorInfoRec GetDogovorInfo(db::Connection &spuser, int kod);
// The organisation of the key; key 0 and empty texts when there is none.
OrganInfoRec GetOrganInfo(db::Connection &spuser, int kod);
