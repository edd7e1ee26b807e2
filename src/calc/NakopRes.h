#pragma once

#include "calc/NakopRows.h"
#include "common/db/Statement.h"

class UserInteraction;

// How the resources of an act follow its lines: consumption from the month's volume,
// prices spread over the act, the counting mark, the unit price of a work item.
// Nothing here commits; the commands of the month view do.

// The saves of act lines and resources, prepared once.
class NakopWriter
{
public:
    explicit NakopWriter(db::Connection &work);
    // RASHOD, PRICE, SUMMA and STATUS_COUNT by KOD.
    void saveRes(const NakopResRow &res);
    // KOL, PRICE, SUMMA and STATUS by KOD.
    void saveRab(const NakopRabRow &line);

private:
    db::Statement m_res;
    db::Statement m_rab;
};

// For every resource of the line: RASHOD = RoundKol(line KOL × NormaR), SUMMA = PRICE × RASHOD; saved.
void SetNakopResRashod(NakopWriter &writer, NakopRabRow &line);
// The save of a line: SUMMA = PRICE × KOL, then SetNakopResRashod.
void SaveNakopRab(NakopWriter &writer, NakopRabRow &line);
// The unit price of a work item from its counted resources (the per-unit cost), as stored.
Money NakopUnitPrice(const NakopRabRow &line);

// Sets PRICE of every resource of the act with the resource code kodr; amounts follow at
// the next recomputation. Returns how many resource rows were changed.
int SetNakopResPrice(db::Connection &work, int kodAkt, const QString &kodr, Money price, UserInteraction &ui);
// Sets the counting mark of every resource of the act with the resource code kodr.
int SetSTATUS_COUNT(db::Connection &work, int kodAkt, const QString &kodr, int value);
// Every line: resources' consumption and amounts recomputed, a work item's unit price taken
// from its resources, the line's amount and its resources once more. Returns the lines saved.
int RecountNakopLines(db::Connection &work, int kodAkt, UserInteraction &ui);
