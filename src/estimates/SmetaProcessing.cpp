/*
 * Rebuilds an estimate's processed rows from its loaded rows. ProcessSmeta locks the estimate's
 * SMETA row, deletes its SM_SMETA and SM_RES rows, reads every LOAD_SMETA row of the estimate and,
 * in a second query, every LOAD_RES row grouped by item, then reserves one block of keys per
 * processed table. Each item is classified by the normative base and inserted with its new key,
 * followed by its resources, which point to that key. copiedRow, classify and the key insertion
 * all rely on each select's column order matching its insert's.
 */
#include "estimates/SmetaProcessing.h"

#include "estimates/SmetaRows.h"
#include "common/db/StoreTransaction.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/text/TextRoutines.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// What the normative base says of a line.
struct NormClass
{
    QString KODV, TIP, TIPBOOK;
};

// Takes the first two characters of KodV and the first character of Tip and TipBook, from
// whichever rate, material or resource record the lookup found.
template <typename Record>
NormClass classOf(const Record &r)
{
    return {r.KodV.left(2), r.Tip.left(1), r.TipBook.left(1)};
}

// An empty code is not looked up. A code whose first letter is E or e in Latin, or Е, е, Ц or ц in
// Cyrillic, is looked up as a rate, and any other code as a material. A miss gives nullopt, and
// the row then keeps its loaded values.
std::optional<NormClass> classifyItem(const TfmDMBaseNorm &norm, const QString &kode)
{
    if (kode.isEmpty())
        return std::nullopt;
    if (QStringLiteral("EeЕеЦц").contains(kode.front())) {
        if (const auto rate = norm.findRate(kode))
            return classOf(*rate);
        return std::nullopt;
    }
    if (const auto material = norm.findMaterial(kode))
        return classOf(*material);
    return std::nullopt;
}

std::optional<NormClass> classifyResource(const TfmDMBaseNorm &norm, const QString &kodr)
{
    // Only all-digit codes are looked up; any other code keeps the loaded KODV and TIP and the
    // NULL TIPBOOK.
    if (!IsDigitsText(kodr))
        return std::nullopt;
    if (const auto resource = norm.findResource(kodr))
        return classOf(*resource);
    return std::nullopt;
}

// A column of a loaded row as it is copied: NULL stays NULL.
enum class Kind { Integer, Text, Blob, Double, Decimal };

db::Value copied(const db::Cursor &c, int i, Kind kind)
{
    // NULL is checked before the kind, so a NULL column reaches the insert as NULL whatever its
    // kind.
    if (c.isNull(i))
        return db::Null{};
    switch (kind) {
    case Kind::Integer: return c.toInt(i);
    case Kind::Text: return c.toString(i);
    case Kind::Blob: return db::TextBlob{c.toString(i)};
    case Kind::Double: return c.toDouble(i);
    case Kind::Decimal: return c.toDecimal(i);
    }
    return db::Null{};
}

// The columns of a loaded row in the order of the select, which is the order of the
// processed table's insert after its keys. The last three are KODV, TIP, TIPBOOK.
std::vector<db::Value> copiedRow(const db::Cursor &c, int first, std::initializer_list<Kind> kinds)
{
    std::vector<db::Value> row;
    // The two spare places take the one or two keys that ProcessSmeta later puts at the front, so
    // those front inserts fit the reserved capacity.
    row.reserve(kinds.size() + 2);
    int i = first;
    for (Kind k : kinds)
        row.push_back(copied(c, i++, k));
    return row;
}

void classify(std::vector<db::Value> &row, const std::optional<NormClass> &found)
{
    if (!found)
        return;
    // Example: an item row of 12 values has KODV at 9, TIP at 10 and TIPBOOK at 11. Without a
    // match, TIPBOOK stays the NULL that the select produced.
    const size_t kodv = row.size() - 3;
    row[kodv] = found->KODV;
    row[kodv + 1] = found->TIP;
    row[kodv + 2] = found->TIPBOOK;
}

} // namespace

void ProcessSmeta(db::Connection &smeta, const TfmDMBaseNorm &norm, int kodSmeta, UserInteraction &ui)
{
    using enum Kind;
    StoreTransaction transaction(smeta);
    ui.status(QStringLiteral("Обработка сметы"));
    // The lock comes before the delete, so a second command on the same estimate fails here,
    // before anything is removed.
    SmetaRows::lockSmeta(smeta, kodSmeta);
    SmetaRows::deleteProcessed(smeta, kodSmeta);

    struct Item
    {
        int32_t loadKod;
        QString KODE;
        std::vector<db::Value> columns;
    };
    std::vector<Item> items;
    {
        // KODE is selected twice: column 1 is kept for the lookup and column 5 is the copied
        // value. The NULL cast gives the TIPBOOK slot that classify fills.
        db::Cursor c = smeta.query(QStringLiteral("SELECT KOD, KODE, KOD_SMETA, KOD_RAZDEL, NUM, KODE, NAME, KODI, KOL, "
                                                  "PRICE, SUMMA, KODV, TIP, CAST(NULL AS CHAR(1)) FROM LOAD_SMETA "
                                                  "WHERE KOD_SMETA = ? ORDER BY KOD"),
                                   {int32_t(kodSmeta)});
        while (c.next())
            items.push_back({c.toInt(0), c.toString(1),
                             copiedRow(c, 2, {Integer, Integer, Integer, Text, Blob, Text, Double, Decimal, Decimal, Text,
                                              Text, Text})});
    }
    struct Resource
    {
        QString KODR;
        std::vector<db::Value> columns;
    };
    // An item with no resources has no entry; operator[] in the insert loop then adds an empty
    // list for it.
    std::unordered_map<int32_t, std::vector<Resource>> resources; // by the loaded item's KOD
    size_t resourceCount = 0;
    {
        db::Cursor c = smeta.query(
            QStringLiteral("SELECT R.KOD_LOAD_SMETA, R.KODR, R.NUM, R.KODR, R.KODM, R.NAME, R.KODI, R.NORMAR, "
                           "R.RASHOD, R.PRICE, R.SUMMA, R.KODV, R.TIP, CAST(NULL AS CHAR(1)) FROM LOAD_SMETA S "
                           "JOIN LOAD_RES R ON R.KOD_LOAD_SMETA = S.KOD WHERE S.KOD_SMETA = ? "
                           "ORDER BY R.KOD_LOAD_SMETA, R.NUM"),
            {int32_t(kodSmeta)});
        while (c.next()) {
            resources[c.toInt(0)].push_back(
                {c.toString(1),
                 copiedRow(c, 2, {Integer, Text, Text, Blob, Text, Double, Double, Decimal, Decimal, Text, Text, Text})});
            // Every resource of the estimate is counted, so the block reserved below holds one key
            // per SM_RES row inserted.
            ++resourceCount;
        }
    }

    db::Statement insertItem = smeta.prepare(QStringLiteral(
        "INSERT INTO SM_SMETA (KOD, KOD_SMETA, KOD_RAZDEL, NUM, KODE, NAME, KODI, KOL, PRICE, SUMMA, KODV, TIP, "
        "TIPBOOK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement insertRes = smeta.prepare(QStringLiteral(
        "INSERT INTO SM_RES (KOD, KOD_SM_SMETA, NUM, KODR, KODM, NAME, KODI, NORMAR, RASHOD, PRICE, SUMMA, KODV, "
        "TIP, TIPBOOK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Keys run consecutively from the first one returned. Example: with 3 items and a first key of
    // 501, the items get 501, 502 and 503.
    int64_t itemKey = SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_SM_SMETA_ID"), int(items.size()));
    int64_t resKey = SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_SM_RES_ID"), int(resourceCount));

    ProgressScope progress(ui, int(items.size()));
    for (Item &item : items) {
        const int64_t kod = itemKey++;
        classify(item.columns, classifyItem(norm, item.KODE));
        // The new key goes first, matching the KOD column that leads the insert.
        item.columns.insert(item.columns.begin(), kod);
        insertItem.execute(item.columns);
        for (Resource &res : resources[item.loadKod]) {
            classify(res.columns, classifyResource(norm, res.KODR));
            // Each resource gets its own key and the new item key as KOD_SM_SMETA, so it links to
            // the processed item and not to the loaded one.
            res.columns.insert(res.columns.begin(), {db::Value(resKey++), db::Value(kod)});
            insertRes.execute(res.columns);
        }
        progress.step();
    }

    // The status update and the commit come last, so an exception at any earlier step leaves none
    // of these changes committed.
    SmetaRows::setStatus(smeta, kodSmeta, SmetaStatus::Processed);
    transaction.commit();
}
