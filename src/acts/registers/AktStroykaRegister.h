#pragma once

#include "calc/TypesPTO.h"

#include <QString>

namespace db {
class Connection;
}

// The contract and the coefficients of a project sent to acts (AKT_STROYKA of SMETA.FDB).
// A key that names no row gives RegisterError.

// The row's KOOF text parsed.
IDataType ReadAktKoof(db::Connection &smeta, int kodAktStroyka);
// Stores the composed KOOF text and commits.
void SaveAktKoof(db::Connection &smeta, int kodAktStroyka, const IDataType &koof);
// What a dialog's OK saves: the fields the user changed (edited against shown) over the
// values stored at the time of saving, read and written in one command. Returns what is stored.
IDataType SaveAktKoofChanges(db::Connection &smeta, int kodAktStroyka, const IDataType &shown, const IDataType &edited);

// The project's number and name, and the contract chosen for it, saved together:
// KOD_DOGOVOR with the contract's customer and contractor in KOD_ORGAN_ZAK and
// KOD_ORGAN_GEN. A contract key of 0 saves the number and name only.
struct AktStroykaDogovor
{
    QString NUM;
    QString NAME;
    int KOD_DOGOVOR = 0;
};
void SaveAktDogovor(db::Connection &smeta, db::Connection &spuser, int kodAktStroyka, const AktStroykaDogovor &value);
// The number, name and contract key the row holds now.
AktStroykaDogovor ReadAktDogovor(db::Connection &smeta, int kodAktStroyka);
