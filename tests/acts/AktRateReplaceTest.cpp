/*
 * Tests ReplaceRate() and ConfirmReplaceRate() over an estimate of the month fixture. The
 * constructor writes a norm base with an extra rate E9-9-9 and connects it, then adds a work line
 * of volume 10 whose one old resource is tied to a material row, and commits. Each test replaces
 * the line's rate and checks the rows of AKT_RAB, AKT_RES, AKT_MAT and the acts.
 */
#include "MonthFixture.h"
#include "NormBaseFixture.h"
#include "acts/AktRateReplace.h"
#include "common/normbase/TfmDMBaseNorm.h"

namespace {

// A line of volume 10 with two resources, and a base whose rate E9-9-9 has one resource
// of norm 0.25 (concrete, already on the estimate's material list) and one of norm 2
// (an excavator, not on it).
class AktRateReplaceTest : public MonthFixture
{
protected:
    AktRateReplaceTest()
    {
        NormBaseContent content = smallNormBase();
        // The first rate of the small base serves as a template; only the fields set below differ.
        NormRate rate = content.rates.front();
        rate.Kod = 99;
        rate.KodE = rate.KodEIndex = QStringLiteral("E9-9-9");
        rate.NameP = QStringLiteral("Новая расценка");
        rate.KodV = QStringLiteral("05");
        rate.KodI = QStringLiteral("001");
        rate.TipBook = QStringLiteral("E");
        rate.Tip = QStringLiteral("F");
        content.rates.push_back(rate);
        NormRateResource concrete;
        concrete.Kod = 90;
        concrete.KodE = rate.KodE;
        concrete.KodM = QStringLiteral("C310-1-1");
        concrete.KodR = QStringLiteral("021950");
        concrete.KodTM = QStringLiteral("3");
        // With the line's volume 10 this norm gives the RASHOD 2.5 checked below.
        concrete.NormaR = 0.25;
        NormRateResource excavator = concrete;
        excavator.Kod = 91;
        excavator.KodM = excavator.KodR = QStringLiteral("030101");
        // Norm 2 times volume 10 gives RASHOD 20.
        excavator.NormaR = 2;
        content.rateResources.push_back(concrete);
        content.rateResources.push_back(excavator);
        NormBaseWriter::write(folder.file(QStringLiteral("norm")), content);
        // ConnectDB() is expected to return an empty text when connected.
        EXPECT_EQ(base.ConnectDB(folder.file(QStringLiteral("norm"))), QString());

        line = rows->rab(smeta, {3, QStringLiteral("E1-1-1"), QStringLiteral("05"), 10, 500});
        concreteMat = material(QStringLiteral("021950"), QStringLiteral("C310-1-1"), QStringLiteral("10"), 4, 100);
        // The old resource's material row: KOL 7 at price 3.
        oldMat = material(QStringLiteral("000001"), QStringLiteral("101-0001"), QStringLiteral("0"), 7, 3);
        const int old = rows->res(line, {QStringLiteral("000001"), QStringLiteral("0"), 0.3, 3, QStringLiteral("101-0001")});
        // RASHOD 3 ties the old resource to oldMat, so replacing the rate must take those 3 back
        // from its KOL.
        work->execute(QStringLiteral("UPDATE AKT_RES SET RASHOD = 3, KOD_AKT_MAT = ? WHERE KOD = ?"),
                      {int32_t(oldMat), int32_t(old)});
        work->commit();
    }

    // Inserts a material of the estimate with SUMMA = kol * price and commits it, returning the
    // key drawn from GEN_AKT_MAT_ID.
    int material(const QString &kodr, const QString &kodm, const QString &kodv, double kol, double price)
    {
        const int kod = int(work->nextId(QStringLiteral("GEN_AKT_MAT_ID")));
        work->execute(QStringLiteral("INSERT INTO AKT_MAT (KOD, KOD_AKT_SMETA, KODR, KODM, KODV, KOL, PRICE, SUMMA) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {int32_t(kod), int32_t(smeta), kodr, kodm, kodv, kol, price, kol * price});
        work->commit();
        return kod;
    }

    int replace()
    {
        const NormRate rate = *base.findRate(QStringLiteral("E9-9-9"));
        return ReplaceRate(*work, line, rate, base.rateResources(rate.KodE), base);
    }

    TfmDMBaseNorm base;
    int line = 0, concreteMat = 0, oldMat = 0;
};

TEST_F(AktRateReplaceTest, NewResourcesFromTheRateAndTheMaterialListFollows)
{
    // The expected 2 equals the rate's two resources.
    EXPECT_EQ(replace(), 2);

    // The line takes the rate's codes while its volume 10 stays; PRICE and SUMMA are zero and
    // KODE_PRAV is empty, shown as "-" by COALESCE.
    EXPECT_EQ(value(QStringLiteral("SELECT KODE || '|' || KODI || '|' || KODV || '|' || TIPBOOK || '|' || TIP || '|' "
                                   "|| PRICE || '|' || SUMMA || '|' || KOL || '|' || COALESCE(KODE_PRAV, '-') "
                                   "FROM AKT_RAB WHERE KOD = ?"),
                    {int32_t(line)}),
              QStringLiteral("E9-9-9|001|05|E|F|0.00|0.00|10.000000|-"));
    EXPECT_EQ(value(QStringLiteral("SELECT NAME FROM AKT_RAB WHERE KOD = ?"), {int32_t(line)}),
              QStringLiteral("Новая расценка"));
    // The old resource left the material list and the line.
    EXPECT_EQ(value(QStringLiteral("SELECT KOL FROM AKT_MAT WHERE KOD = ?"), {int32_t(oldMat)}).toDouble(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AKT_RES WHERE KODR = '000001'")), QStringLiteral("0"));

    const QStringList added = rowsOf(*work, QStringLiteral("SELECT KODR, KODM, KODV, KODI, TIP, RASHOD, PRICE, SUMMA, "
                                                           "KOD_AKT_MAT, NORMAR FROM AKT_RES WHERE KOD_AKT_RAB = ? "
                                                           "ORDER BY KOD"),
                                     {int32_t(line)});
    ASSERT_EQ(added.size(), 2);
    // Concrete: RASHOD 0.25 × 10 = 2.5 at the material's price 100 gives SUMMA 250, linked to the
    // existing concreteMat row.
    EXPECT_EQ(added[0], QStringLiteral("021950\tC310-1-1\t10\t001\tM\t2.500000\t100.00\t250.00\t%1\t0.250000")
                            .arg(concreteMat));
    // Only the prefix is checked, since the key of the new material row is not known here.
    EXPECT_TRUE(added[1].startsWith(QStringLiteral("030101\t030101\t10\t006\tM\t20.000000\t0.00\t0.00\t")));

    // The existing material row grows by 2.5; the excavator gets a row of its own at price 0.
    EXPECT_EQ(value(QStringLiteral("SELECT KOL || '|' || SUMMA FROM AKT_MAT WHERE KOD = ?"), {int32_t(concreteMat)}),
              QStringLiteral("6.500000|650.00"));
    EXPECT_EQ(value(QStringLiteral("SELECT KOL || '|' || PRICE || '|' || KODI FROM AKT_MAT WHERE KODR = '030101'")),
              QStringLiteral("20.000000|0.00|006"));
}

TEST_F(AktRateReplaceTest, ActsKeepTheirRows)
{
    // An act of a month over the estimate; the count of its accumulated resource rows must not
    // change with the replacement.
    const int akt = rows->akt(smeta, rows->month(2010, 3));
    const QString before = value(QStringLiteral("SELECT COUNT(*) FROM NAKOP_RES R JOIN NAKOP_RAB N ON N.KOD = "
                                                "R.KOD_NAKOP_RAB WHERE N.KOD_AKT = ?"),
                                 {int32_t(akt)});
    replace();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM NAKOP_RES R JOIN NAKOP_RAB N ON N.KOD = R.KOD_NAKOP_RAB "
                                   "WHERE N.KOD_AKT = ?"),
                    {int32_t(akt)}),
              before);
}

TEST_F(AktRateReplaceTest, MissingLineChangesNothing)
{
    const NormRate rate = *base.findRate(QStringLiteral("E9-9-9"));
    // line + 100 is no line of the estimate.
    EXPECT_THROW(ReplaceRate(*work, line + 100, rate, base.rateResources(rate.KodE), base), AppError);
    // Still two rows, concreteMat and oldMat: nothing was added before the throw.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM AKT_MAT")), QStringLiteral("2"));
}

TEST_F(AktRateReplaceTest, BothQuestionsMustBeAnsweredYes)
{
    using B = UserInteraction::Button;
    // Yes to both agrees; Cancel at the first question or No at the second refuses.
    const std::vector<std::pair<std::vector<B>, bool>> cases{
        {{B::Yes, B::Yes}, true}, {{B::Cancel}, false}, {{B::Yes, B::No}, false}};
    for (const auto &[answers, agreed] : cases) {
        ScriptedInteraction asked;
        for (B b : answers)
            asked.answer(b);
        EXPECT_EQ(ConfirmReplaceRate(asked), agreed);
        // Whatever the answers, the first question asked is the replacement question.
        EXPECT_EQ(asked.messages.front().text, QStringLiteral("Заменить расценку на другую?"));
    }
}

} // namespace
