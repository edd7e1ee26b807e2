/*
 * Recounts the stored totals of a month act or of an estimate. Each line's cost is first computed
 * from its resources, then storeTotals clears the owner's rows and writes the whole rows and the
 * section rows. CountAktMonth gets its lines through ReadNakopRows. CountSmeta reads AKT_RAB and
 * AKT_RES itself and pairs each resource with its line by the line key. Progress is stepped once
 * per line while costs are counted, before anything is written.
 */
#include "calc/ItogCount.h"

#include "calc/CountFun.h"
#include "calc/ItogStore.h"
#include "calc/NakopRows.h"
#include "calc/NakopValues.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <unordered_map>

using namespace nakop;

namespace {

// A line as the totals see it: its type letter, its section key and its cost.
struct CountedLine
{
    QString tip;
    int kodRazdel = 0;
    ItogAllType cost;
};

// The whole row keeps two decimals after every line, as a row saved after each line does.
ItogType storedItog(const ItogType &row)
{
    // Only the eight money columns are rounded; Trud keeps its full value.
    ItogType r = row;
    for (Money *m : {&r.Summa, &r.Zp, &r.Mash, &r.Mat, &r.Obo, &r.Transp, &r.Sklad, &r.Per})
        *m = stored(*m);
    return r;
}

void storeTotals(db::Connection &work, ItogOwner owner, int kod, const std::vector<CountedLine> &lines,
                 const IDataType &koof)
{
    // AddItogRows adds into rows that already exist, so without this zeroing a second recount
    // would double every figure.
    ClearItogAllSections(work, owner, kod);
    ItogAllType whole;
    int section = WholeRazdel;
    ItogAllType acc;
    for (const CountedLine &line : lines) {
        // Each line gets its own surcharges for the whole rows, and the row is rounded after each
        // addition, so rounding builds up line by line.
        const ItogAllType g = SurchargedItog(line.cost, koof);
        for (int tip = 1; tip <= ItogTipCount; ++tip)
            if (g.at(tip).Summa != Money())
                whole.at(tip) = storedItog(AddItog(whole.at(tip), g.at(tip)));
        // Sequence Z(key 3), A, B, Z(key 5), C: section 3 gets A+B when Z(5) is seen, and section
        // 5 gets C after the loop.
        if (line.tip == u"Z") {
            if (line.kodRazdel != section) {
                if (section != WholeRazdel)
                    AddItogNakop(work, owner, kod, section, acc, koof);
                section = line.kodRazdel;
            }
            // The accumulator restarts at zero at every Z line, so a Z line's own cost goes into
            // the whole rows only.
            acc = ItogAllType{};
        } else if (section != WholeRazdel) {
            acc = AddItogAll(acc, line.cost);
        }
    }
    // The last open section is only flushed here, after the loop.
    if (section != WholeRazdel)
        AddItogNakop(work, owner, kod, section, acc, koof);
    // The whole sums already carry their surcharges, so they are written with AddItogRows rather
    // than AddItogNakop.
    AddItogRows(work, owner, kod, WholeRazdel, whole);
}

} // namespace

int CountAktMonth(db::Connection &work, int kodAkt, const IDataType &koof, UserInteraction &ui)
{
    const std::vector<NakopRabRow> rows = ReadNakopRows(work, kodAkt, {true, false});
    std::vector<CountedLine> lines;
    lines.reserve(rows.size());
    {
        // The block limits the progress scope to the counting loop, before the totals are stored.
        ProgressScope progress(ui, int(rows.size()));
        for (const NakopRabRow &row : rows) {
            lines.push_back({row.Tip, row.KodRazdel, CountRabItog(row.rabLine(), row.resLines(), CountMode::Volume)});
            progress.step();
        }
    }
    storeTotals(work, ItogOwner::Akt, kodAkt, lines, koof);
    return int(lines.size());
}

int CountSmeta(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui)
{
    std::vector<CountedLine> lines;
    std::vector<RabLine> rabs;
    std::unordered_map<int, size_t> byKod;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, NUM, KODV, KOL, PRICE, TIP, KOD_RAZDEL FROM AKT_RAB "
                                             "WHERE KOD_AKT_SMETA = ? ORDER BY KOD"),
                              {int32_t(kodAktSmeta)});
    while (c.next()) {
        // byKod maps each line's key to its index in rabs and lines, which keeps the two vectors
        // parallel.
        byKod.emplace(key(c, 0), rabs.size());
        rabs.push_back({text(c, 1), text(c, 2), number(c, 3), money(c, 4)});
        lines.push_back({text(c, 5), key(c, 6), {}});
    }
    c.close();
    std::vector<std::vector<ResLine>> resources(rabs.size());
    // From the estimate's lines to their resources ("R.KOD + 0" keeps that order): from the
    // resource side the engine reads the resources of every estimate of the project.
    db::Cursor r = work.query(QStringLiteral("SELECT S.KOD_AKT_RAB, S.KODR, S.KODV, S.NORMAR, S.RASHOD, S.PRICE, "
                                             "S.STATUS_COUNT FROM AKT_RAB R JOIN AKT_RES S ON S.KOD_AKT_RAB = R.KOD + 0 "
                                             "WHERE R.KOD_AKT_SMETA = ? ORDER BY S.KOD + 0"),
                              {int32_t(kodAktSmeta)});
    // The join uses the same estimate filter as the line query, so each KOD_AKT_RAB read here is a
    // key that byKod holds.
    while (r.next())
        resources[byKod.at(key(r, 0))].push_back(
            {text(r, 1), text(r, 2), number(r, 3), number(r, 4), money(r, 5), key(r, 6)});
    r.close();
    {
        ProgressScope progress(ui, int(rabs.size()));
        for (size_t i = 0; i < rabs.size(); ++i) {
            lines[i].cost = CountRabItog(rabs[i], resources[i], CountMode::Volume);
            progress.step();
        }
    }
    storeTotals(work, ItogOwner::AktSmeta, kodAktSmeta, lines, koof);
    return int(lines.size());
}
