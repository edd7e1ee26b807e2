/*
 * Turns parsed rows into LOAD_SMETA, LOAD_RES and ITOG_SMETA inserts inside one StoreTransaction.
 * Keys for each table are reserved as one block before the loop and handed out by incrementing. So
 * the counts given to reserveKeys must equal the rows inserted: the item count, and
 * parsed.resourceCount for resources. Every value is shaped to its column first: texts cut to
 * width, quantities as six-place decimals, amounts as decimals.
 */
#include "estimates/LoadedSmetaStore.h"

#include "common/RegionalFormat.h"
#include "estimates/SmetaRows.h"
#include "common/db/StoreTransaction.h"
#include "common/UserInteraction.h"
#include "common/money/RoundFun.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/text/TextRoutines.h"

#include <cmath>

namespace {

// Widths of the target columns; left() cuts longer texts to them.
constexpr int kKodeWidth = 30;
constexpr int kKodiWidth = 10;
constexpr int kKodrWidth = 6;
constexpr int kTipWidth = 1;
constexpr int kRazdelNameWidth = 100;

// A quantity for a NUMERIC(18,6) column, rounded as every stored quantity is. One
// beyond the column's range goes as it is, for the server to refuse.
db::Value quantity(double x)
{
    // The 9e12 bound keeps r * 1e6 under 9e18, inside the int64 range of llround. NaN and infinity
    // also fail the test and go as doubles. Example: 1.5 becomes Decimal{1500000, 6}.
    const double r = RoundKol(x);
    if (!(std::fabs(r) < 9e12))
        return r;
    return db::Decimal{std::llround(r * 1e6), 6};
}

db::Value money(Money m)
{
    return m.toDecimal();
}

db::Value moneyText(const QString &text)
{
    // Text that is not money is stored as zero.
    return Money::fromText(text).value_or(Money()).toDecimal();
}

} // namespace

QString StoredKodR(const QString &code)
{
    // Examples: "12345678" becomes "12345" followed by CutCodeMark, "21950" becomes "021950", and
    // "A12" stays as it is.
    if (code.size() > kKodrWidth)
        return code.left(kKodrWidth - 1) + CutCodeMark;
    return IsDigitsText(code) ? PadZero(code, kKodrWidth) : code;
}

QString StoredKodV(const QString &kodv)
{
    return PadZero(kodv, 2);
}

void StoreLoadedSmeta(db::Connection &smeta, int kodSmeta, const QString &smetaName, const ParsedSmeta &parsed,
                      SmetaLayout layout, UserInteraction &ui)
{
    StoreTransaction transaction(smeta);
    ui.status(QStringLiteral("Запись сметы в базу данных"));
    SmetaRows::lockSmeta(smeta, kodSmeta);
    // Loaded and processed rows are both removed, so results of an earlier processing never
    // outlive the rows they came from.
    SmetaRows::deleteLoaded(smeta, kodSmeta);
    SmetaRows::deleteProcessed(smeta, kodSmeta);

    // One key is reserved for the new section, and every item row of this load references it.
    const int64_t razdel = SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_SM_RAZDEL_ID"), 1);
    smeta.execute(QStringLiteral("INSERT INTO SM_RAZDEL (KOD, KOD_SMETA, NUM, NAME) VALUES (?, ?, '01', ?)"),
                  {razdel, int32_t(kodSmeta), smetaName.left(kRazdelNameWidth)});

    db::Statement insertItem = smeta.prepare(QStringLiteral(
        "INSERT INTO LOAD_SMETA (KOD, KOD_SMETA, KOD_RAZDEL, NUM, KODE, TIP, KODV, NAME, KODI, KOL, PRICE, SUMMA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    db::Statement insertRes = smeta.prepare(QStringLiteral(
        "INSERT INTO LOAD_RES (KOD, KOD_LOAD_SMETA, NUM, KODR, TIP, KODV, NAME, KODI, NORMAR, RASHOD, PRICE, SUMMA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The resource block is sized by parsed.resourceCount, which must equal the total of all
    // items' resources.
    int64_t itemKey = SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_LOAD_SMETA_ID"), int(parsed.items.size()));
    int64_t resKey = SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_LOAD_RES_ID"), parsed.resourceCount);

    // Progress advances once per item, not once per resource.
    ProgressScope progress(ui, int(parsed.items.size()));
    for (const LoadItemRec &item : parsed.items) {
        const int64_t kod = itemKey++;
        // NAME goes as a text blob and is not cut, unlike the other texts.
        insertItem.execute({kod, int32_t(kodSmeta), razdel, int32_t(item.NUM), item.KODE.left(kKodeWidth),
                            item.TIP.left(kTipWidth), StoredKodV(item.KODV), db::TextBlob{item.NAME},
                            item.KODI.left(kKodiWidth), quantity(item.KOL), money(item.PRICE), money(item.SUMMA)});
        for (const LoadResRec &res : item.resources)
            insertRes.execute({resKey++, kod, int32_t(res.NUM), StoredKodR(res.KODR), res.TIP.left(kTipWidth),
                               StoredKodV(res.KODV), db::TextBlob{res.NAME}, res.KODI.left(kKodiWidth),
                               quantity(res.NORMAR), quantity(res.RASHOD), money(res.PRICE), money(res.SUMMA)});
        progress.step();
    }

    // Only the prepared layout carries totals; the plain layout's parsed.itog is not stored.
    // TIP_ITOG is always 0.
    if (layout == SmetaLayout::Prepared) {
        const LoadItogRec &t = parsed.itog;
        smeta.execute(QStringLiteral("INSERT INTO ITOG_SMETA (KOD, KOD_SMETA, TIP_ITOG, SUMMA, ZP, MASH, MAT, OBO, "
                                     "TRANSP, SKLAD, PER, TRUD) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {SmetaRows::reserveKeys(smeta, QStringLiteral("GEN_ITOG_SMETA_ID"), 1), int32_t(kodSmeta),
                       moneyText(t.SUMMA), moneyText(t.ZP), moneyText(t.MASH), moneyText(t.MAT), moneyText(t.OBO),
                       moneyText(t.TRANSP), moneyText(t.SKLAD), moneyText(t.PER),
                       RegionalFormat::current().textToNumber(t.TRUD, nullptr)});
    }

    // The status changes inside the same transaction, so it becomes "Загружен" only together with
    // the rows.
    SmetaRows::setStatus(smeta, kodSmeta, SmetaStatus::Loaded);
    transaction.commit();
}
