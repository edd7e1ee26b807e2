#pragma once

#include <QString>

// The records of the normative base as the programs take them. Texts are as the
// base stores them (no trimming); money fields are the base's own floating values.

// A rate of basis.DB.
struct NormRate
{
    int Kod = 0;
    QString KodE;      // basis code, the key
    QString KodEIndex; // sort form of the code
    QString TipBook;   // book letter
    QString Tip;       // type letter
    QString KodA;
    QString KodRaz;  // section of the book
    QString KodPRaz; // subsection
    QString KodTab;  // table
    QString DopKod;  // additional code
    QString KodV;    // determinant code
    QString KodI;    // unit-of-measure code
    double PrZatr = 0;  // direct costs
    double ZpStr = 0;   // builders' wages
    double ZpExpM = 0;  // machine operators' wages
    double PMat = 0;    // materials
    double ExpMash = 0; // machine operation
    QString NameP;      // rate text
    int KodKniga = 0;   // book number
};

// A resource of a rate (basisres.DB) with the two fields the programs look up in
// the resource view of material.DB: NAME and KODI, "-" when there is no resource
// record with that code.
struct NormRateResource
{
    int Kod = 0;
    QString KodE;  // the rate's basis code
    QString KodM;  // basis code of the resource
    QString KodTM; // one-letter mark
    double NormaR = 0; // norm per unit of the rate
    QString KodR;  // resource code
    QString NAME;
    QString KODI;
};

// A material or resource of material.DB.
struct NormMaterial
{
    int Kod = 0;
    QString KodRazRes; // section of the catalogue
    QString KodTab;
    QString KodM;      // basis code, the key of the material view
    QString KodMIndex; // sort form of the code
    QString KodR;      // resource code, the key of the resource view (with Res = "0")
    QString TipBook;
    QString Tip;
    QString Mat; // material mark
    QString Res; // resource mark
    QString KodV;
    QString NameP;
    QString KodI;
    double Rashod = 0; // consumption
    double CenaOb = 0; // price
    double Massa = 0;
};

// A unit of measure of gauge.db.
struct NormUnit
{
    QString KODI;
    QString Name;
};
