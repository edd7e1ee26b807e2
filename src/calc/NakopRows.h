#pragma once

#include "calc/TypesPTO.h"

#include <vector>

namespace db {
class Connection;
}

// The lines of one act (NAKOP_RAB) with the estimate data they show, and their
// resources (NAKOP_RES) with theirs, read set-based: one query for the lines, one
// for the resources. Lines come in the order they were made, the estimate's order.

struct NakopResRow
{
    int KOD = 0, KOD_NAKOP_RAB = 0, KOD_AKT_RES = 0, KOD_AKT_MAT = 0;
    double RASHOD = 0;
    Money PRICE, SUMMA;
    int STATUS_COUNT = 0;
    // From AKT_RES; "-" texts and a norm of 0 when the estimate resource is gone.
    QString KodR, KodM, Name, KodIName, KodV;
    double NormaR = 0;
};

struct NakopRabRow
{
    int KOD = 0, KOD_AKT = 0, KOD_AKT_RAB = 0, KOD_AKT_MAT = 0, KOD_YEAR = 0, KOD_MONTH = 0;
    double KOL = 0;
    Money PRICE, SUMMA;
    int STATUS = 0;
    // From AKT_RAB; "-" texts and zero values when the estimate line is gone.
    bool hasSmeta = false;
    QString KodE, Name, KodI, KodV, Tip;
    double KolSmeta = 0;
    Money PriceSmeta;
    int NumSmeta = 0;
    int KodRazdel = 0; // the section key the line carries from the estimate
    std::vector<NakopResRow> resources;

    RabLine rabLine() const;
    std::vector<ResLine> resLines() const;
};

struct NakopReadOptions
{
    bool resources = true;
    bool names = true; // the text blobs, which only the view and the listings show
    int onlyKod = 0;   // one line's NAKOP_RAB key, to refresh it after a change; 0 all
};

std::vector<NakopRabRow> ReadNakopRows(db::Connection &work, int kodAkt, NakopReadOptions options = {});
// The resources of one line, for the recomputation after the line is saved.
std::vector<NakopResRow> ReadNakopResRows(db::Connection &work, int kodNakopRab);
