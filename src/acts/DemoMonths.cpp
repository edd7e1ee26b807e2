/*
 * Fills the demo's acts month by month. Acts are read in month order. Those of the earliest month
 * get a share of the estimate volume, and later ones get the remainder. Then each act's totals and
 * materials are counted, and at the end each estimate's totals are counted once.
 */
#include "acts/DemoMonths.h"

#include "acts/AktMonthCommands.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <set>
#include <vector>

namespace DemoMonths {

void fillDemoMonths(db::Connection &work, const IDataType &koof, UserInteraction &ui)
{
    struct Akt
    {
        int kod, month, smeta;
    };
    std::vector<Akt> akts;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, KOD_AKT_MONTH, KOD_AKT_SMETA FROM AKT "
                                             "ORDER BY KOD_AKT_MONTH, KOD"));
    while (c.next())
        akts.push_back({c.toInt(0), c.toInt(1), c.toInt(2)});
    c.close();
    if (akts.empty())
        return;
    std::set<int> smetas;
    // The query orders by KOD_AKT_MONTH, so the first row holds the smallest month; only acts of
    // that month get the "40" share.
    const int firstMonth = akts.front().month;
    for (const Akt &a : akts) {
        if (a.month == firstMonth)
            SetPercentVolumes(work, a.kod, QStringLiteral("40"), std::nullopt, ui);
        else
            SetRemainingVolumes(work, a.kod, ui);
        CountAktTotals(work, a.kod, koof, ui);
        RebuildMaterials(work, a.kod, ui);
        // A set, so an estimate whose acts span several months has its totals counted once, after
        // all its acts.
        smetas.insert(a.smeta);
    }
    for (int smeta : smetas)
        CountSmetaTotals(work, smeta, koof, ui);
}

} // namespace DemoMonths
