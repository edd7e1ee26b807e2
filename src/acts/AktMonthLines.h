#pragma once

#include "calc/NakopRows.h"

#include <optional>

// The lines of a month as the month view and the act-lines listing show them: the act's
// rows with their estimate data, the volume still open at the start of the month and the
// class heading, read in a few set-based queries.

// The act's own row; MonthError when the key names none.
struct AktRow
{
    int KOD = 0;
    QString NUM, NAME;
    int KOD_AKT_SMETA = 0, KOD_AKT_YEAR = 0, KOD_AKT_MONTH = 0;
};
AktRow ReadAktRow(db::Connection &work, int kodAkt);
// The act's own row; nothing when the key names none.
std::optional<AktRow> FindAktRow(db::Connection &work, int kodAkt);
// MonthError when the key names no AKT_SMETA row.
void CheckAktSmeta(db::Connection &work, int kodAktSmeta);

struct AktLine
{
    NakopRabRow row;
    double KolOstatok = 0; // RoundKol(KolSmeta − the volume of the acts before this one); 0 without an estimate line
    QString Mat_Tip_Name;
};

// Without remaining, KolOstatok stays 0 and the estimate's earlier acts are not read: the
// commands that do not show it need not pay for every month before this one.
std::vector<AktLine> ReadAktLines(db::Connection &work, int kodAkt, NakopReadOptions options = {},
                                  bool remaining = true);

// The line's volume in the acts with a smaller key (including: not above the act's key).
double GetKolBefore(db::Connection &work, int kodAktRab, int kodAkt, bool including);
// The line's volume in every act.
double GetKolAll(db::Connection &work, int kodAktRab);
