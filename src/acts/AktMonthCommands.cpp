/*
 * Carries out the month view's commands on an act's lines, resources and materials. Volume
 * commands go through setLineVolume or setVolumes, which read the act's lines, ask a rule for each
 * line's volume and save the changed lines with SaveNakopRab in one StoreTransaction. The other
 * commands first check that the act or estimate exists, then ask the user where they confirm, then
 * run a calc routine inside a transaction. Because the question comes before the transaction
 * opens, a No writes nothing.
 */
#include "acts/AktMonthCommands.h"

#include "acts/AktMonthLines.h"
#include "calc/CountFun.h"
#include "calc/ItogCount.h"
#include "calc/ItogStore.h"
#include "calc/MonthError.h"
#include "calc/NakopMat.h"
#include "calc/NakopRes.h"
#include "calc/NakopValues.h"
#include "common/RegionalFormat.h"
#include "common/UserInteraction.h"
#include "common/db/StoreTransaction.h"
#include "common/money/RoundFun.h"

#include <functional>
#include <unordered_map>

namespace {

// Sets the volume of every line volumeOf gives one for, and saves it with its resources.
// remaining: volumeOf reads KolOstatok.
int setVolumes(db::Connection &work, int kodAkt, UserInteraction *ui,
               const std::function<std::optional<double>(const AktLine &)> &volumeOf, int onlyKod = 0,
               bool remaining = false)
{
    // The transaction spans every save in the loop; a throw from any save leaves it uncommitted.
    StoreTransaction tx(work);
    // An onlyKod of 0 reads every line, while a line key reads just that row. KolOstatok is filled
    // only when remaining is set, so other commands skip the query over earlier acts.
    std::vector<AktLine> lines = ReadAktLines(work, kodAkt, {true, false, onlyKod}, remaining);
    NakopWriter writer(work);
    std::optional<ProgressScope> progress;
    // Progress is shown only when a ui is given; setLineVolume passes none.
    if (ui)
        progress.emplace(*ui, int(lines.size()));
    int changed = 0;
    for (AktLine &line : lines) {
        // A nullopt leaves the line unsaved and uncounted; a set volume also marks the line as
        // entered.
        if (const std::optional<double> kol = volumeOf(line)) {
            line.row.KOL = *kol;
            line.row.STATUS = 1;
            SaveNakopRab(writer, line.row);
            ++changed;
        }
        if (progress)
            progress->step();
    }
    tx.commit();
    return changed;
}

bool matches(const AktLine &line, AktLineRef ref)
{
    // A non-zero key matches only that row; otherwise a line matches by its estimate number, so
    // lines without an estimate line never match by number.
    return ref.kod != 0 ? line.row.KOD == ref.kod : line.row.hasSmeta && line.row.NumSmeta == ref.num;
}

// The one line referred to: its volume from volumeOf.
int setLineVolume(db::Connection &work, int kodAkt, AktLineRef ref,
                  const std::function<double(const AktLine &)> &volumeOf, bool remaining = false)
{
    // The found flag lets only the first matching line, in read order, take the volume; later
    // lines with the same number are left alone.
    bool found = false;
    const int changed = setVolumes(work, kodAkt, nullptr, [&](const AktLine &line) -> std::optional<double> {
        if (found || !matches(line, ref))
            return std::nullopt;
        found = true;
        return volumeOf(line);
    }, ref.kod, remaining);
    // When nothing matched, the transaction has committed without writing, and the error is raised
    // afterwards.
    if (!found)
        throw ref.kod != 0 ? MonthError(QStringLiteral("Строка акта с кодом %1 не найдена").arg(ref.kod))
                           : MonthError::lineNotFound(ref.num);
    return changed;
}

double percentOf(const QString &text)
{
    bool ok = false;
    // The text is read with the regional format and divided by 100, so "50" gives 0.5.
    const double value = RegionalFormat::current().textToNumber(text.trimmed(), &ok);
    if (!ok)
        throw MonthError(QStringLiteral("\"%1\" не является правильным числом").arg(text));
    return value / 100;
}

} // namespace

int SetAktVolume(db::Connection &work, int kodAkt, AktLineRef line, double kol)
{
    return setLineVolume(work, kodAkt, line, [kol](const AktLine &) { return kol; });
}

int CopyEstimateVolume(db::Connection &work, int kodAkt, AktLineRef line)
{
    return setLineVolume(work, kodAkt, line, [](const AktLine &l) { return RoundKol(l.row.KolSmeta); });
}

int CopyRemainingVolume(db::Connection &work, int kodAkt, AktLineRef line)
{
    // remaining makes ReadAktLines fill KolOstatok, already rounded, from the acts with smaller
    // keys.
    return setLineVolume(work, kodAkt, line, [](const AktLine &l) { return l.KolOstatok; }, true);
}

void SetAktLinePrice(db::Connection &work, int kodAkt, int kodNakopRab, Money price)
{
    // The line is looked up before the transaction opens, so a missing line throws without
    // starting one.
    std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false, kodNakopRab});
    if (lines.empty())
        throw MonthError(QStringLiteral("Строка акта с кодом %1 не найдена").arg(kodNakopRab));
    StoreTransaction tx(work);
    // The price goes through nakop::stored before saving, as in SetResourcePrice.
    lines.front().PRICE = nakop::stored(price);
    NakopWriter writer(work);
    SaveNakopRab(writer, lines.front());
    tx.commit();
}

std::optional<int> SetRemainingVolumes(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    // ReadAktRow throws for a missing act before the user is asked, and supplies the estimate key
    // for the sum below.
    const AktRow akt = ReadAktRow(work, kodAkt);
    if (!ui.confirm(QStringLiteral("Проставить остаточные объемы?")))
        return std::nullopt;
    // Each line's volume in every act of the estimate; a line occurs once in an act, so
    // setting one line leaves the others' sums as they were.
    std::unordered_map<int, double> all;
    // This sums every act of the estimate, this one included. For example, with KolSmeta 10, 4 in
    // an earlier act and 0 here, the sum is 4 and the line gets 6. A second run sums 10 and sets
    // 0.
    db::Cursor c = work.query(QStringLiteral("SELECT N.KOD_AKT_RAB, SUM(N.KOL) FROM AKT A JOIN NAKOP_RAB N ON "
                                             "N.KOD_AKT = A.KOD + 0 WHERE A.KOD_AKT_SMETA = ? GROUP BY N.KOD_AKT_RAB"),
                              {int32_t(akt.KOD_AKT_SMETA)});
    while (c.next())
        all.emplace(nakop::key(c, 0), nakop::number(c, 1));
    c.close();
    // Every line read gets a volume, so the count is the number of lines read.
    return setVolumes(work, kodAkt, &ui, [&](const AktLine &line) -> std::optional<double> {
        const auto done = all.find(line.row.KOD_AKT_RAB);
        // A line that no act holds counts as 0 done.
        return RoundKol(line.row.KolSmeta - (done == all.end() ? 0.0 : done->second));
    });
}

int SetPercentVolumes(db::Connection &work, int kodAkt, const QString &percentText,
                      std::optional<PercentRange> range, UserInteraction &ui)
{
    // The percent is parsed first, so a bad text throws before anything is read or written.
    const double p = percentOf(percentText);
    // The returned row is unused; the call only throws MonthError when the act is missing.
    ReadAktRow(work, kodAkt);
    return setVolumes(work, kodAkt, &ui, [&](const AktLine &line) -> std::optional<double> {
        if (range && (line.row.NumSmeta < range->from || line.row.NumSmeta > range->to))
            return std::nullopt;
        return RoundKol(line.row.KolSmeta * p);
    });
}

void SetResourcePrice(db::Connection &work, int kodNakopRes, Money price)
{
    // RASHOD is read before the transaction opens, so a missing resource throws without starting
    // one.
    db::Cursor c = work.query(QStringLiteral("SELECT RASHOD FROM NAKOP_RES WHERE KOD = ?"), {int32_t(kodNakopRes)});
    if (!c.next())
        throw MonthError(QStringLiteral("Ресурс строки акта с кодом %1 не найден").arg(kodNakopRes));
    const double rashod = nakop::number(c, 0);
    c.close();
    StoreTransaction tx(work);
    const Money stored = nakop::stored(price);
    // SUMMA is the stored price times RASHOD, for example 120 × 2.5 = 300.
    work.execute(QStringLiteral("UPDATE NAKOP_RES SET PRICE = ?, SUMMA = ? WHERE KOD = ?"),
                 {nakop::amount(stored), nakop::amount(stored * rashod), int32_t(kodNakopRes)});
    tx.commit();
}

bool RepriceFromResources(db::Connection &work, int kodAkt, int kodNakopRab)
{
    std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false, kodNakopRab});
    if (lines.empty())
        throw MonthError(QStringLiteral("Строка акта с кодом %1 не найдена").arg(kodNakopRab));
    NakopRabRow &line = lines.front();
    // Only work items are repriced from their resources; any other class returns false and writes
    // nothing.
    if (KodVToClass(line.KodV, QString::number(line.NumSmeta)) != classRabota)
        return false;
    StoreTransaction tx(work);
    line.PRICE = NakopUnitPrice(line);
    NakopWriter writer(work);
    SaveNakopRab(writer, line);
    tx.commit();
    return true;
}

std::optional<int> ApproveResPrice(db::Connection &work, int kodAkt, int num, const QString &kodr,
                                   std::optional<Money> price, UserInteraction &ui)
{
    // The first resource with code kodr, on any line numbered num, becomes the source.
    std::vector<AktLine> lines = ReadAktLines(work, kodAkt, {true, false}, false);
    const NakopResRow *source = nullptr;
    for (const AktLine &line : lines)
        if (line.row.NumSmeta == num)
            for (const NakopResRow &res : line.row.resources)
                if (!source && res.KodR == kodr)
                    source = &res;
    // A missing resource throws before the user is asked.
    if (!source)
        throw MonthError::resourceNotFound(kodr);
    if (!ui.confirm(QStringLiteral("Утвердить стоимость ресурса для всех работ?")))
        return std::nullopt;
    StoreTransaction tx(work);
    // A given price overrides the source's current price; without one, the source price is carried
    // to the act's resources with that code.
    const int changed = SetNakopResPrice(work, kodAkt, kodr, price.value_or(source->PRICE), ui);
    tx.commit();
    return changed;
}

std::optional<int> RecountAllLines(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    ReadAktRow(work, kodAkt);
    if (!ui.confirm(QStringLiteral("Пересчет всех работ?")))
        return std::nullopt;
    StoreTransaction tx(work);
    const int lines = RecountNakopLines(work, kodAkt, ui);
    tx.commit();
    return lines;
}

std::optional<int> SetResourceCounted(db::Connection &work, int kodAkt, const QString &kodr, bool counted,
                                      UserInteraction &ui)
{
    ReadAktRow(work, kodAkt);
    if (!ui.confirm(counted ? QStringLiteral("Вернуть ресурс для расчета?") : QStringLiteral("Убрать ресурс из расчета?")))
        return std::nullopt;
    StoreTransaction tx(work);
    // The value written is 0 to count the resource and 1 to exclude it.
    const int changed = SetNakopMatCount(work, kodAkt, kodr, counted ? 0 : 1);
    tx.commit();
    return changed;
}

void SetMaterialPrice(db::Connection &work, int kodNakopMat, Money price)
{
    StoreTransaction tx(work);
    SetNakopMatPrice(work, kodNakopMat, price);
    tx.commit();
}

std::optional<int> CarryMaterialPrices(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    ReadAktRow(work, kodAkt);
    if (!ui.confirm(QStringLiteral("Проставить на все работы?")))
        return std::nullopt;
    StoreTransaction tx(work);
    const int carried = CarryNakopMatPrices(work, kodAkt, ui);
    tx.commit();
    return carried;
}

int RebuildMaterials(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    ReadAktRow(work, kodAkt);
    StoreTransaction tx(work);
    const int rows = RebuildNakopMat(work, kodAkt, ui);
    tx.commit();
    return rows;
}

int CountAktTotals(db::Connection &work, int kodAkt, const IDataType &koof, UserInteraction &ui)
{
    ReadAktRow(work, kodAkt);
    StoreTransaction tx(work);
    const int lines = CountAktMonth(work, kodAkt, koof, ui);
    tx.commit();
    return lines;
}

int CountSmetaTotals(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui)
{
    // CheckAktSmeta throws for a missing estimate before the transaction opens.
    CheckAktSmeta(work, kodAktSmeta);
    StoreTransaction tx(work);
    const int lines = CountSmeta(work, kodAktSmeta, koof, ui);
    tx.commit();
    return lines;
}

void CountNewSmetaTotals(db::Connection &work, int kodAktSmeta, const IDataType &koof, UserInteraction &ui)
{
    // An estimate that already has totals rows is left as it is, so opening it again keeps the
    // totals it has.
    if (HasItogRows(work, ItogOwner::AktSmeta, kodAktSmeta))
        return;
    StoreTransaction tx(work);
    EnsureWholeItogRows(work, ItogOwner::AktSmeta, kodAktSmeta);
    // CountSmetaTotals, with its own check and transaction, runs while this transaction is open
    // and after the whole rows exist.
    CountSmetaTotals(work, kodAktSmeta, koof, ui);
    tx.commit();
}
