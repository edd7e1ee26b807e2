/*
 * Reads and writes the stored totals rows of acts and estimates. tableOf picks the table, key
 * column and id generator for the owner, so every function serves both kinds. Rows are keyed by
 * owner key, section (KOD_RAZDEL) and total type (TIP_ITOG). Readers take the first row of each
 * type by KOD and give a zero record when there is none. Writers add into that same first row or
 * insert a row with a new id, and the running totals to a month sum the whole rows of each act of
 * the estimate.
 */
#include "calc/ItogStore.h"

#include "calc/CountFun.h"
#include "calc/NakopValues.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <cmath>

using namespace nakop;

namespace {

struct OwnerTable
{
    QString table, keyColumn, generator;
};

OwnerTable tableOf(ItogOwner owner)
{
    if (owner == ItogOwner::Akt)
        return {QStringLiteral("ITOG_NAKOP"), QStringLiteral("KOD_AKT"), QStringLiteral("GEN_ITOG_NAKOP_ID")};
    return {QStringLiteral("ITOG_AKT_SMETA"), QStringLiteral("KOD_AKT_SMETA"), QStringLiteral("GEN_ITOG_AKT_SMETA_ID")};
}

// itogOf reads columns in this order and AddItogRows binds its values in it, so all three must
// change together.
const QString kColumns = QStringLiteral("SUMMA, ZP, TRUD, MASH, MAT, OBO, TRANSP, SKLAD, PER");

// first is the cursor index of SUMMA; TRUD, two columns on, is read as a number, not as money.
ItogType itogOf(const db::Cursor &c, int first)
{
    ItogType r;
    r.Summa = money(c, first);
    r.Zp = money(c, first + 1);
    r.Trud = number(c, first + 2);
    r.Mash = money(c, first + 3);
    r.Mat = money(c, first + 4);
    r.Obo = money(c, first + 5);
    r.Transp = money(c, first + 6);
    r.Sklad = money(c, first + 7);
    r.Per = money(c, first + 8);
    return r;
}

// Hours are rounded to a scale-4 decimal: 1.23456 hours gives 12345.6, rounded to 12346 at scale
// 4, which is 1.2346.
db::Decimal trud(double hours)
{
    return db::Decimal{std::llround(hours * 1e4), 4};
}

// The rows of one owner and section by total type; the first row of a type counts.
ItogAllType readSection(db::Connection &work, ItogOwner owner, int kod, int razdel)
{
    const OwnerTable t = tableOf(owner);
    ItogAllType all;
    // seen[tip - 1] marks types 1 to ItogTipCount already taken, so a duplicate row of a type
    // after the first is ignored, as is any type outside that range.
    bool seen[ItogTipCount] = {};
    // "+ 0": sorted once read, not by walking the key index of every act's totals.
    db::Cursor c = work.query(QStringLiteral("SELECT TIP_ITOG, %1 FROM %2 WHERE %3 = ? AND KOD_RAZDEL = ? ORDER BY KOD + 0")
                                  .arg(kColumns, t.table, t.keyColumn),
                              {int32_t(kod), int32_t(razdel)});
    while (c.next()) {
        const int tip = key(c, 0);
        if (tip < 1 || tip > ItogTipCount || seen[tip - 1])
            continue;
        seen[tip - 1] = true;
        all.at(tip) = itogOf(c, 1);
    }
    return all;
}

} // namespace

ItogAllType SurchargedItog(const ItogAllType &all, const IDataType &koof)
{
    ItogAllType r;
    for (int tip = 1; tip <= ItogTipCount; ++tip)
        if (all.at(tip).Summa != Money())
            r.at(tip) = CountSkladTransp(tip, all.at(tip), koof);
    return r;
}

void AddItogRows(db::Connection &work, ItogOwner owner, int kod, int razdel, const ItogAllType &all)
{
    const OwnerTable t = tableOf(owner);
    for (int tip = 1; tip <= ItogTipCount; ++tip) {
        const ItogType &add = all.at(tip);
        if (add.Summa == Money())
            continue;
        // FIRST 1 with the same KOD + 0 order picks the row that readSection counts, so the
        // addition lands on the row the readers see.
        db::Cursor c = work.query(QStringLiteral("SELECT FIRST 1 KOD, %1 FROM %2 WHERE %3 = ? AND KOD_RAZDEL = ? AND "
                                                 "TIP_ITOG = ? ORDER BY KOD + 0")
                                      .arg(kColumns, t.table, t.keyColumn),
                                  {int32_t(kod), int32_t(razdel), int32_t(tip)});
        // When no row is found, rowKod stays 0 and row stays a zero record, so the sum is just add
        // and a new row is inserted.
        int rowKod = 0;
        ItogType row;
        if (c.next()) {
            rowKod = key(c, 0);
            row = itogOf(c, 1);
        }
        c.close();
        const ItogType sum = AddItog(row, add);
        // The values follow the kColumns order, which is also the order of the SET list below.
        std::vector<db::Value> values{amount(sum.Summa), amount(sum.Zp),     trud(sum.Trud),
                                      amount(sum.Mash),  amount(sum.Mat),    amount(sum.Obo),
                                      amount(sum.Transp), amount(sum.Sklad), amount(sum.Per)};
        if (rowKod != 0) {
            // The row key goes last to match WHERE KOD = ?.
            values.push_back(int32_t(rowKod));
            work.execute(QStringLiteral("UPDATE %1 SET SUMMA = ?, ZP = ?, TRUD = ?, MASH = ?, MAT = ?, OBO = ?, "
                                        "TRANSP = ?, SKLAD = ?, PER = ? WHERE KOD = ?")
                             .arg(t.table),
                         values);
        } else {
            // The id, owner key, section and type are put before the nine totals, which gives 4 +
            // 9 = 13 values for the 13 placeholders.
            values.insert(values.begin(), {int32_t(work.nextId(t.generator)), int32_t(kod), int32_t(razdel),
                                           int32_t(tip)});
            work.execute(QStringLiteral("INSERT INTO %1 (KOD, %2, KOD_RAZDEL, TIP_ITOG, %3) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(t.table, t.keyColumn, kColumns),
                         values);
        }
    }
}

void AddItogNakop(db::Connection &work, ItogOwner owner, int kod, int razdel, const ItogAllType &all,
                  const IDataType &koof)
{
    AddItogRows(work, owner, kod, razdel, SurchargedItog(all, koof));
}

void ClearItogAllSections(db::Connection &work, ItogOwner owner, int kod)
{
    const OwnerTable t = tableOf(owner);
    work.execute(QStringLiteral("UPDATE %1 SET SUMMA = 0, ZP = 0, TRUD = 0, MASH = 0, MAT = 0, OBO = 0, TRANSP = 0, "
                                "SKLAD = 0, PER = 0 WHERE %2 = ?")
                     .arg(t.table, t.keyColumn),
                 {int32_t(kod)});
}

void EnsureWholeItogRows(db::Connection &work, ItogOwner owner, int kod)
{
    const OwnerTable t = tableOf(owner);
    db::Cursor c = work.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.table, t.keyColumn),
                              {int32_t(kod)});
    // A row of any section counts, so an owner with only section rows gets no whole rows made
    // here.
    if (c.next() && c.toInt(0) > 0)
        return;
    c.close();
    // The new rows carry only their keys; their total columns take whatever the table gives by
    // default.
    for (int tip = 1; tip <= ItogTipCount; ++tip)
        work.execute(QStringLiteral("INSERT INTO %1 (KOD, %2, KOD_RAZDEL, TIP_ITOG) VALUES (?, ?, ?, ?)")
                         .arg(t.table, t.keyColumn),
                     {int32_t(work.nextId(t.generator)), int32_t(kod), int32_t(WholeRazdel), int32_t(tip)});
}

std::vector<int> ItogSections(db::Connection &work, ItogOwner owner, int kod)
{
    const OwnerTable t = tableOf(owner);
    // The whole comes first and is excluded from the query, so it never appears twice; the other
    // keys follow in ascending order.
    std::vector<int> sections{WholeRazdel};
    db::Cursor c = work.query(QStringLiteral("SELECT DISTINCT KOD_RAZDEL FROM %1 WHERE %2 = ? AND KOD_RAZDEL <> ? "
                                             "ORDER BY KOD_RAZDEL")
                                  .arg(t.table, t.keyColumn),
                              {int32_t(kod), int32_t(WholeRazdel)});
    while (c.next())
        sections.push_back(key(c, 0));
    return sections;
}

bool HasItogRows(db::Connection &work, ItogOwner owner, int kod)
{
    const OwnerTable t = tableOf(owner);
    db::Cursor c = work.query(QStringLiteral("SELECT FIRST 1 KOD FROM %1 WHERE %2 = ?").arg(t.table, t.keyColumn),
                              {int32_t(kod)});
    return c.next();
}

ItogType GetItogNakop(db::Connection &work, int kodAkt, int razdel, int tip)
{
    // The whole section is read and one type is picked from it, so the first-row rule of
    // readSection holds here too.
    return readSection(work, ItogOwner::Akt, kodAkt, razdel).at(tip);
}

ItogType GetItogAktSmeta(db::Connection &work, int kodAktSmeta, int razdel, int tip)
{
    return readSection(work, ItogOwner::AktSmeta, kodAktSmeta, razdel).at(tip);
}

ItogAllType GetItogNakopAll(db::Connection &work, int kodAkt, int razdel)
{
    return readSection(work, ItogOwner::Akt, kodAkt, razdel);
}

ItogAllType GetItogAktSmetaAll(db::Connection &work, int kodAktSmeta, int razdel)
{
    return readSection(work, ItogOwner::AktSmeta, kodAktSmeta, razdel);
}

ItogType GetItogNakopSum(db::Connection &work, int kodAkt)
{
    return SumItogAll(GetItogNakopAll(work, kodAkt, WholeRazdel));
}

namespace {

std::vector<int> aktsToMonth(db::Connection &work, int kodAktSmeta, int kodAktMonth)
{
    std::vector<int> akts;
    // Acts come in KOD order, and the month filter depends on month keys rising with the months.
    db::Cursor c = work.query(
        QStringLiteral("SELECT KOD FROM AKT WHERE KOD_AKT_SMETA = ? AND KOD_AKT_MONTH <= ? ORDER BY KOD"),
        {int32_t(kodAktSmeta), int32_t(kodAktMonth)});
    while (c.next())
        akts.push_back(key(c, 0));
    return akts;
}

} // namespace

ItogToMonth GetItogToMonth(db::Connection &work, int kodAktSmeta, int kodAktMonth)
{
    ItogToMonth r;
    for (int akt : aktsToMonth(work, kodAktSmeta, kodAktMonth)) {
        // last ends as the sum of the act with the highest KOD. With no acts, all three totals
        // stay zero.
        r.last = GetItogNakopSum(work, akt);
        r.total1 = AddItog(r.total1, r.last);
    }
    // total2 is a plain copy of total1.
    r.total2 = r.total1;
    return r;
}

ItogAllToMonth GetItogAllToMonth(db::Connection &work, int kodAktSmeta, int razdel, int kodAktMonth)
{
    ItogAllToMonth r;
    for (int akt : aktsToMonth(work, kodAktSmeta, kodAktMonth)) {
        r.last = GetItogNakopAll(work, akt, razdel);
        r.total1 = AddItogAll(r.total1, r.last);
    }
    r.total2 = r.total1;
    return r;
}

std::array<std::optional<Money>, ItogTipCount> GetItogNakopFirstOfTypes(db::Connection &work, int kodAkt)
{
    std::array<std::optional<Money>, ItogTipCount> first;
    // "+ 0": sorted once read, not by walking the key index of every act's totals.
    db::Cursor c = work.query(QStringLiteral("SELECT TIP_ITOG, SUMMA FROM ITOG_NAKOP WHERE KOD_AKT = ? ORDER BY KOD + 0"),
                              {int32_t(kodAkt)});
    while (c.next()) {
        const int tip = c.toInt(0);
        // A type counts as taken once its optional holds a value, even a zero SUMMA, so only the
        // first row by KOD is used.
        if (tip < 1 || tip > ItogTipCount || first[size_t(tip - 1)])
            continue;
        first[size_t(tip - 1)] = money(c, 1);
    }
    return first;
}
