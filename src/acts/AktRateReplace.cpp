/*
 * Replaces the normative rate of one estimate line (AKT_RAB) in the acts database. ReplaceRate
 * works in one StoreTransaction. It reads the line's estimate and volume, overwrites the line's
 * codes and zeroes its price. It then takes the old resources' consumption off their AKT_MAT rows
 * and deletes those resources. Finally, for each new resource it finds or creates an AKT_MAT row
 * of the estimate and inserts the linked AKT_RES row. codesOf supplies unit, type and determinant
 * from the normative base, and ConfirmReplaceRate is the prompt asked separately beforehand.
 */
#include "acts/AktRateReplace.h"

#include "calc/NakopValues.h"
#include "common/AppError.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"
#include "common/money/RoundFun.h"
#include "common/normbase/TfmDMBaseNorm.h"

using namespace nakop;

namespace {

// The estimate key and the volume of the line being replaced; every new resource's consumption is
// derived from kol.
struct LineOfRate
{
    int smeta = 0;
    double kol = 0;
};

LineOfRate readLine(db::Connection &work, int kodAktRab)
{
    db::Cursor c = work.query(QStringLiteral("SELECT KOD_AKT_SMETA, KOL FROM AKT_RAB WHERE KOD = ?"),
                              {int32_t(kodAktRab)});
    // A missing line throws before anything has been written in the transaction.
    if (!c.next())
        throw AppError(QStringLiteral("Строка сметы с кодом %1 не найдена.").arg(kodAktRab));
    return {key(c, 0), number(c, 1)};
}

// KODI, TIP and KODV of a rate's resource as the normative base describes it.
struct ResCodes
{
    QString KODI, TIP, KODV;
};

// Lookup order: the base's resource by KodR, then its material by KodM. When neither is found,
// only KODI comes from the rate resource itself, with "-" read as empty, and TIP and KODV stay
// empty.
ResCodes codesOf(const NormRateResource &r, const TfmDMBaseNorm &base)
{
    std::optional<NormMaterial> found = base.findResource(r.KodR);
    if (!found)
        found = base.findMaterial(r.KodM);
    if (!found)
        return {r.KODI.trimmed() == QStringLiteral("-") ? QString() : r.KODI.trimmed(), {}, {}};
    return {found->KodI.trimmed(), found->Tip.trimmed(), found->KodV.trimmed()};
}

void removeOldResources(db::Connection &work, int kodAktRab)
{
    struct Old
    {
        int kod, mat;
        double rashod;
    };
    // All old rows are gathered first, so the cursor is done before AKT_RES rows are deleted.
    std::vector<Old> old;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, KOD_AKT_MAT, RASHOD FROM AKT_RES WHERE KOD_AKT_RAB = ?"),
                              {int32_t(kodAktRab)});
    while (c.next())
        old.push_back({key(c, 0), key(c, 1), number(c, 2)});
    db::Statement lessMat = work.prepare(QStringLiteral("UPDATE AKT_MAT SET KOL = KOL - ? WHERE KOD = ?"));
    db::Statement deleteRes = work.prepare(QStringLiteral("DELETE FROM AKT_RES WHERE KOD = ?"));
    // Each old resource's RASHOD is subtracted from the KOL of the AKT_MAT row it points to, and
    // only then is the resource row deleted.
    for (const Old &r : old) {
        lessMat.execute({kol(r.rashod), int32_t(r.mat)});
        deleteRes.execute({int32_t(r.kod)});
    }
}

} // namespace

bool ConfirmReplaceRate(UserInteraction &ui)
{
    using B = UserInteraction::Button;
    using I = UserInteraction::Icon;
    return ui.ask(QStringLiteral("Заменить расценку на другую?"), I::Question, {B::Yes, B::Cancel}) == B::Yes &&
           ui.ask(QStringLiteral("Замена расценки приведет к корректировке всех уже созданных актов. "
                                 "Продолжить замену?"),
                  I::Warning, {B::Yes, B::No}) == B::Yes;
}

int ReplaceRate(db::Connection &work, int kodAktRab, const NormRate &rate,
                const std::vector<NormRateResource> &rateResources, const TfmDMBaseNorm &base)
{
    StoreTransaction transaction(work);
    const LineOfRate line = readLine(work, kodAktRab);
    // The line keeps its KOL; PRICE and SUMMA become 0 and KODE_PRAV NULL. Text values are trimmed
    // and cut to the widths 10, 2, 1 and 1.
    work.execute(QStringLiteral("UPDATE AKT_RAB SET KODE = ?, NAME = ?, KODI = ?, KODV = ?, TIPBOOK = ?, TIP = ?, "
                                "PRICE = 0, SUMMA = 0, KODE_PRAV = NULL WHERE KOD = ?"),
                 {rate.KodE.trimmed(), db::TextBlob{rate.NameP.trimmed()}, rate.KodI.trimmed().left(10),
                  rate.KodV.trimmed().left(2), rate.TipBook.trimmed().left(1), rate.Tip.trimmed().left(1),
                  int32_t(kodAktRab)});
    // This runs after the line update and before the inserts, so only the previous resources are
    // removed and subtracted.
    removeOldResources(work, kodAktRab);

    db::Statement insertRes = work.prepare(
        QStringLiteral("INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, KODR, KODM, NAME, NORMAR, RASHOD, PRICE, SUMMA, KODTM, "
                       "KODI, TIP, KODV, KOD_AKT_MAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // COALESCE lets a NULL code match an empty trimmed code. FIRST 1 with ORDER BY KOD takes the
    // oldest row when several share the same codes.
    db::Statement findMat = work.prepare(
        QStringLiteral("SELECT FIRST 1 KOD, KOL, PRICE FROM AKT_MAT WHERE KOD_AKT_SMETA = ? AND "
                       "COALESCE(KODR, '') = ? AND COALESCE(KODM, '') = ? AND COALESCE(KODV, '') = ? ORDER BY KOD"));
    db::Statement growMat = work.prepare(QStringLiteral("UPDATE AKT_MAT SET KOL = ?, SUMMA = ? WHERE KOD = ?"));
    db::Statement insertMat = work.prepare(
        QStringLiteral("INSERT INTO AKT_MAT (KOD, KOD_AKT_SMETA, KODR, KODM, KODV, KODI, NAME, KOL, PRICE, SUMMA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"));
    for (const NormRateResource &r : rateResources) {
        const ResCodes codes = codesOf(r, base);
        // The same truncated codes are used both to look up and to insert, so a later replacement
        // finds the row made here.
        const QString kodr = r.KodR.trimmed().left(6), kodm = r.KodM.trimmed().left(15), kodv = codes.KODV.left(2);
        const double normar = RoundKol(r.NormaR);
        // Example: a volume of 2.5 and a norm of 1.2 give a consumption of 3 after rounding.
        const double rashod = RoundKol(line.kol * normar);

        int mat = 0;
        Money price;
        db::Cursor found = findMat.open({int32_t(line.smeta), kodr, kodm, kodv});
        // For an existing row, KOL grows by the consumption and SUMMA is recomputed from the row's
        // price. KOL 10, price 5 and consumption 3 give KOL 13 and SUMMA 65.
        if (found.next()) {
            mat = key(found, 0);
            price = money(found, 2);
            const double matKol = RoundKol(number(found, 1) + rashod);
            // The cursor is closed before the same AKT_MAT row is updated.
            found.close();
            growMat.execute({kol(matKol), amount(price * matKol), int32_t(mat)});
        } else {
            found.close();
            mat = int(work.nextId(QStringLiteral("GEN_AKT_MAT_ID")));
            insertMat.execute({int32_t(mat), int32_t(line.smeta), kodr, kodm, kodv, codes.KODI.left(10),
                               db::TextBlob{r.NAME.trimmed()}, kol(rashod)});
        }
        // The resource's amount is its material price times its consumption, and it is linked to
        // that AKT_MAT row through KOD_AKT_MAT.
        const int kod = int(work.nextId(QStringLiteral("GEN_AKT_RES_ID")));
        insertRes.execute({int32_t(kod), int32_t(kodAktRab), kodr, kodm, db::TextBlob{r.NAME.trimmed()}, kol(normar),
                           kol(rashod), amount(price), amount(price * rashod), r.KodTM.trimmed().left(1),
                           codes.KODI.left(10), codes.TIP.left(1), kodv, int32_t(mat)});
    }
    transaction.commit();
    // Every rate resource gets one AKT_RES row, so the count equals the input's size.
    return int(rateResources.size());
}
