/*
 * NakopWriter prepares the two UPDATEs once and runs each save by KOD. The functions read the
 * act's lines with their resources but without names, change them in memory and write them back
 * through one writer. SaveNakopRab rounds the line's quantity, saves the line, then works out and
 * saves its resources from that rounded quantity. A work item's price comes from NakopUnitPrice,
 * which counts its resources per unit.
 */
#include "calc/NakopRes.h"

#include "calc/CountFun.h"
#include "calc/NakopValues.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/money/RoundFun.h"

NakopWriter::NakopWriter(db::Connection &work)
    : m_res(work.prepare(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = ?, PRICE = ?, SUMMA = ?, STATUS_COUNT = ? "
                                        "WHERE KOD = ?"))),
      m_rab(work.prepare(QStringLiteral("UPDATE NAKOP_RAB SET KOL = ?, PRICE = ?, SUMMA = ?, STATUS = ? WHERE KOD = ?")))
{
}

void NakopWriter::saveRes(const NakopResRow &res)
{
    m_res.execute({nakop::kol(res.RASHOD), nakop::amount(res.PRICE), nakop::amount(res.SUMMA),
                   int32_t(res.STATUS_COUNT), int32_t(res.KOD)});
}

void NakopWriter::saveRab(const NakopRabRow &line)
{
    m_rab.execute({nakop::kol(line.KOL), nakop::amount(line.PRICE), nakop::amount(line.SUMMA), int32_t(line.STATUS),
                   int32_t(line.KOD)});
}

void SetNakopResRashod(NakopWriter &writer, NakopRabRow &line)
{
    for (NakopResRow &res : line.resources) {
        // For example, a line KOL of 10 and NormaR 0.35 give RASHOD RoundKol(3.5), and SUMMA is
        // PRICE × 3.5 in stored form.
        res.RASHOD = RoundKol(line.KOL * res.NormaR);
        res.SUMMA = nakop::stored(res.PRICE * res.RASHOD);
        writer.saveRes(res);
    }
}

void SaveNakopRab(NakopWriter &writer, NakopRabRow &line)
{
    // Rounding first makes SUMMA and the resources follow the quantity as it is stored.
    line.KOL = RoundKol(line.KOL);
    line.SUMMA = nakop::stored(line.PRICE * line.KOL);
    writer.saveRab(line);
    SetNakopResRashod(writer, line);
}

Money NakopUnitPrice(const NakopRabRow &line)
{
    // Counts the line and its resources in PerUnit mode, sums all the totals and stores that sum.
    return nakop::stored(SumItogAll(CountRabItog(line.rabLine(), line.resLines(), CountMode::PerUnit)).Summa);
}

int SetNakopResPrice(db::Connection &work, int kodAkt, const QString &kodr, Money price, UserInteraction &ui)
{
    std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false});
    NakopWriter writer(work);
    ProgressScope progress(ui, int(lines.size()));
    // The price is brought to its stored form once, for all rows.
    const Money stored = nakop::stored(price);
    int changed = 0;
    for (NakopRabRow &line : lines) {
        for (NakopResRow &res : line.resources) {
            // Codes must match exactly. A resource whose estimate row is gone has KodR "-".
            if (res.KodR != kodr)
                continue;
            res.PRICE = stored;
            // Only PRICE changes here. saveRes writes the old RASHOD and SUMMA back unchanged.
            writer.saveRes(res);
            ++changed;
        }
        progress.step();
    }
    return changed;
}

int SetSTATUS_COUNT(db::Connection &work, int kodAkt, const QString &kodr, int value)
{
    std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false});
    NakopWriter writer(work);
    int changed = 0;
    for (NakopRabRow &line : lines)
        for (NakopResRow &res : line.resources) {
            // Same code matching as SetNakopResPrice, but there is no progress report.
            if (res.KodR != kodr)
                continue;
            res.STATUS_COUNT = value;
            writer.saveRes(res);
            ++changed;
        }
    return changed;
}

int RecountNakopLines(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false});
    NakopWriter writer(work);
    ProgressScope progress(ui, int(lines.size()));
    for (NakopRabRow &line : lines) {
        // RASHOD is set before the unit price because NakopUnitPrice reads the resources' RASHOD.
        // SaveNakopRab then works it out again from the rounded KOL and saves it.
        for (NakopResRow &res : line.resources)
            res.RASHOD = RoundKol(line.KOL * res.NormaR);
        // Only work items get a new price; other lines keep their PRICE.
        if (KodVToClass(line.KodV, QString::number(line.NumSmeta)) == classRabota)
            line.PRICE = NakopUnitPrice(line);
        SaveNakopRab(writer, line);
        progress.step();
    }
    // Counts every line read, whether its price changed or not.
    return int(lines.size());
}
