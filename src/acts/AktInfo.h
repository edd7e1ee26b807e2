#pragma once

#include "acts/registers/RegisterInfo.h"
#include "calc/TypesPTO.h"

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}
class TfmDM;

// One acts project, as its workspace is made from it.
struct AktStroyInfoRec
{
    int iKodAktStroyka = 0;
    QString StrNum, StrName;
    int pcIndex = 0;
    DogovorInfoRec Dog;
    OrganInfoRec OrganZak, OrganGen;
    QString stDir;     // the project's WORK.FDB
    QString WorkingDir; // the working folder: the report templates lie beneath its EXCEL
    QString ResultDir;  // the working folder's RESULT, where reports and the summary are written
    IDataType Koof; // as read when the workspace opened
    // Reads the coefficients as stored now: the main window or another workspace may
    // have changed them since (the workspace sets it). Unset, Koof stands.
    std::function<IDataType()> storedKoof;
    int KolRound = 6;

    // The coefficients a count uses.
    IDataType currentKoof() const { return storedKoof ? storedKoof() : Koof; }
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

// One month view of the estimate: an act.
struct AktMonthInfoRec
{
    int iKodAkt = 0, iKodAktYear = 0, iKodAktMonth = 0;
    QString AktNum, AktName;
    int pcIndex = 0;
};

// The header data of a report: project, object, estimate and act, the people who
// compiled and verified the form, the contract and both organisations. The views
// fill it once when they are made; keys are decimal texts, empty where the view
// has no such level (an object or project report has no estimate or act).
struct ExcelAktInfoRec
{
    QString StrKod, StrNum, StrName;
    QString ObjectKod, ObjectNum, ObjectName;
    QString SmetaKod, SmetaNum, SmetaName;
    QString AktKod, AktNum, AktName;
    QDate AktDate;
    QString FioSostavil, FioProveril;
    DogovorInfoRec Dog;
    OrganInfoRec OrganZak, OrganGen;
};

// The workspace's report header: the project and its current object; the estimate
// and act parts are left empty.
void InitAktInfo(ExcelAktInfoRec &info, const AktStroyInfoRec &stroy, const AktObektInfoRec &obekt);
struct AktSmetaHeader;
// The head of an estimate's forms: its project (key, number, name), object and estimate.
ExcelAktInfoRec SmetaExcelInfo(int kodStroyka, const QString &strNum, const QString &strName,
                               const AktSmetaHeader &smeta);

// The project's contract and, when the contract is found, its customer and contractor.
void FillAktDogovor(TfmDM &dm, AktStroyInfoRec &info, int kodDogovor);

struct AktStroykaRow;
// A project of the acts register as its workspace is opened: names, coefficients, contract,
// folders. Throws on a store error.
AktStroyInfoRec ReadAktStroyInfo(TfmDM &dm, const AktStroykaRow &row, const QString &workDir);

// The month view's report header: the project, the act's estimate and object, and the act
// (AKT.NUM and AKT.NAME). Throws AppError "Акт с кодом K не найден." when there is no such act.
ExcelAktInfoRec AktExcelInfo(db::Connection &work, const AktStroyInfoRec &stroy, int kodAkt);

// The first act's KOL_ROUND (the first act of the first estimate of the first object), 6 when unset.
int ReadKolRound(db::Connection &work);

// The object of an estimate: 0, "-", "-" when the estimate names none.
AktObektInfoRec ReadSmetaObekt(db::Connection &work, int kodSmeta);

// An estimate view of the project's estimate, on the workspace's connection: number, name
// (both empty when there is no such estimate) and object; no page yet.
AktSmetaInfoRec ReadAktSmetaInfo(db::Connection &work, const AktStroyInfoRec &stroy, int kodSmeta);
