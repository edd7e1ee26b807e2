/*
 * Reads and writes one AKT_STROYKA row in SMETA.FDB: its KOOF coefficient text and its contract.
 * Every entry point first fetches the row through aktStroyka, which throws when no row has the
 * code. Each write runs in its own StoreTransaction, committed at the end.
 */
#include "acts/registers/AktStroykaRegister.h"

#include "acts/registers/RegisterError.h"
#include "calc/KoofText.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"

namespace {

db::Cursor aktStroyka(db::Connection &smeta, int kod)
{
    db::Cursor c = smeta.query(QStringLiteral("SELECT NUM, NAME, KOD_DOGOVOR, KOOF FROM AKT_STROYKA WHERE KOD = ?"),
                               {int32_t(kod)});
    if (!c.next())
        throw RegisterError::aktStroykaNotFound(kod);
    // Returned positioned on the row, so callers read its columns straight away.
    return c;
}

} // namespace

IDataType ReadAktKoof(db::Connection &smeta, int kodAktStroyka)
{
    db::Cursor c = aktStroyka(smeta, kodAktStroyka);
    // A NULL KOOF is parsed as an empty text.
    return ParseKoof(c.isNull("KOOF") ? QString() : c.toString("KOOF"));
}

void SaveAktKoof(db::Connection &smeta, int kodAktStroyka, const IDataType &koof)
{
    // Called only so that it throws on a missing row; the cursor is dropped.
    aktStroyka(smeta, kodAktStroyka);
    StoreTransaction transaction(smeta);
    smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET KOOF = ? WHERE KOD = ?"),
                  {db::TextBlob{ComposeKoof(koof)}, int32_t(kodAktStroyka)});
    transaction.commit();
}

IDataType SaveAktKoofChanges(db::Connection &smeta, int kodAktStroyka, const IDataType &shown, const IDataType &edited)
{
    StoreTransaction transaction(smeta);
    // The stored KOOF is read inside the transaction, so the changes between shown and edited are
    // merged over what is stored now rather than over what was shown.
    const IDataType koof = MergeKoofChanges(shown, edited, ReadAktKoof(smeta, kodAktStroyka));
    smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET KOOF = ? WHERE KOD = ?"),
                  {db::TextBlob{ComposeKoof(koof)}, int32_t(kodAktStroyka)});
    transaction.commit();
    return koof;
}

AktStroykaDogovor ReadAktDogovor(db::Connection &smeta, int kodAktStroyka)
{
    db::Cursor c = aktStroyka(smeta, kodAktStroyka);
    return {c.toString("NUM"), c.toString("NAME"), c.isNull("KOD_DOGOVOR") ? 0 : c.toInt("KOD_DOGOVOR")};
}

void SaveAktDogovor(db::Connection &smeta, db::Connection &spuser, int kodAktStroyka, const AktStroykaDogovor &value)
{
    aktStroyka(smeta, kodAktStroyka);
    // Limits are checked before the transaction, e.g. an 11-character NUM is refused with nothing
    // written; sizes count UTF-16 units.
    if (value.NUM.size() > 10 || value.NAME.size() > 250)
        throw RegisterError(QStringLiteral("Номер стройки длиннее 10 знаков или наименование длиннее 250"));
    StoreTransaction transaction(smeta);
    smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET NUM = ?, NAME = ? WHERE KOD = ?"),
                  {value.NUM, value.NAME, int32_t(kodAktStroyka)});
    // Zero means no contract, and the stored contract and organs stay unchanged. Otherwise the
    // customer and contractor organs are copied from the contract in SPUSER into KOD_ORGAN_ZAK and
    // KOD_ORGAN_GEN.
    if (value.KOD_DOGOVOR != 0) {
        db::Cursor d = spuser.query(QStringLiteral("SELECT KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR FROM DOGOVOR WHERE KOD = ?"),
                                    {int32_t(value.KOD_DOGOVOR)});
        // A missing contract throws before the commit, so the NUM and NAME update is not committed
        // either.
        if (!d.next())
            throw RegisterError::dogovorNotFound(value.KOD_DOGOVOR);
        smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET KOD_DOGOVOR = ?, KOD_ORGAN_ZAK = ?, KOD_ORGAN_GEN = ? "
                                     "WHERE KOD = ?"),
                      {int32_t(value.KOD_DOGOVOR), int32_t(d.toInt(0)), int32_t(d.toInt(1)), int32_t(kodAktStroyka)});
    }
    transaction.commit();
}
