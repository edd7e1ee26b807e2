#pragma once

#include "calc/TypesPTO.h"
#include "estimates/DM.h"

#include <QString>

namespace db {
class Connection;
}

// One acts project, as its workspace is made from it.
struct AktStroyInfoRec
{
    int iKodAktStroyka = 0;
    QString StrNum, StrName;
    int pcIndex = 0;
    DogovorInfoRec Dog;
    OrganInfoRec OrganZak, OrganGen;
    QString stDir; // the project's WORK.FDB
    IDataType Koof;
    int KolRound = 6;
};

// The workspace's current object.
struct AktObektInfoRec
{
    int iKodObekt = 0;
    QString ObNum, ObName;
};

// One estimate view of a workspace.
struct AktSmetaInfoRec
{
    AktStroyInfoRec Str;
    AktObektInfoRec Ob;
    int iKodSmeta = 0;
    QString SmNum, SmName;
    Money Summa;
    int pcIndex = 0;
    db::Connection *ibdb = nullptr;
};

// The header of a report: project, object, estimate and act, who made and checked
// it, and the contract with its organisations.
struct ExcelAktInfoRec
{
    QString StrKod, StrNum, StrName;
    QString ObjectKod, ObjectNum, ObjectName;
    QString SmetaKod, SmetaNum, SmetaName;
    QString AktKod, AktNum, AktName;
    QString FioSostavil, FioProveril;
    DogovorInfoRec Dog;
    OrganInfoRec OrganZak, OrganGen;
};

// The workspace's report header: the project and its current object; the estimate
// and act parts are left empty.
void InitAktInfo(ExcelAktInfoRec &info, const AktStroyInfoRec &stroy, const AktObektInfoRec &obekt);

// The project's contract and, when the contract is found, its customer and contractor.
void FillAktDogovor(TfmDM &dm, AktStroyInfoRec &info, int kodDogovor);

// The first act's KOL_ROUND (the first act of the first estimate of the first object), 6 when unset.
int ReadKolRound(db::Connection &work);

// The object of an estimate: 0, "-", "-" when the estimate names none.
AktObektInfoRec ReadSmetaObekt(db::Connection &work, int kodSmeta);
