#pragma once

#include "estimates/DM.h"

#include <QDate>
#include <QString>

// The header data of a report: project, object, estimate and act, the people who
// compiled and verified the form, the contract and both organisations. The views
// fill it once when they are made; keys are decimal texts, empty where the view
// has no such level (an object or project report has no estimate or act).
struct ExcelAktInfoRec
{
    QString StrKod;
    QString StrNum;
    QString StrName;
    QString ObjectKod;
    QString ObjectNum;
    QString ObjectName;
    QString SmetaKod;
    QString SmetaNum;
    QString SmetaName;
    QString AktKod;
    QString AktNum;
    QString AktName;
    QDate AktDate;
    QString FioSostavil;
    QString FioProveril;
    DogovorInfoRec Dog;
    OrganInfoRec OrganZak;
    OrganInfoRec OrganGen;
};
