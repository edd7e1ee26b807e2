/*
 * Checks the material statement (CountMat), the machine list (CountMex) and the labour summary
 * (CountSvodTrud). MatStatements builds estimate materials in AKT_MAT and binds estimate lines or
 * resources to them through KOD_AKT_MAT. It fills one act per month via aktWith, and the machine
 * tests run RebuildMaterials before CountMex. TrudSummary starts from an emptied AKT_SMETA, groups
 * estimates under objects and seeds each act's whole totals with man-hours only. The helpers that
 * write SQL commit at once, so the reports read what the test wrote.
 */
#include "ReportFixture.h"
#include "acts/AktMonthCommands.h"
#include "reports/ExcelClass.h"
#include "reports/MatReports.h"
#include "reports/TrudReport.h"

namespace {

class MatStatements : public ReportFixture
{
protected:
    // An estimate material (AKT_MAT) with its estimate quantity and value.
    int material(const QString &kodv, const QString &name, double kol, double summa)
    {
        // Ids come from the GEN_AKT_MAT_ID generator, and the unit is fixed at 'Т', the unit every
        // statement row shows. The quantity is stored as a decimal scaled by 10^6.
        const int kod = int(work->nextId(QStringLiteral("GEN_AKT_MAT_ID")));
        work->execute(QStringLiteral("INSERT INTO AKT_MAT (KOD, KOD_AKT_SMETA, KODV, KODI, NAME, KOL, SUMMA) "
                                     "VALUES (?, ?, ?, 'Т', ?, ?, ?)"),
                      {int32_t(kod), int32_t(smeta), kodv, db::TextBlob{name},
                       db::Decimal{std::llround(kol * 1e6), 6}, m(summa).toDecimal()});
        work->commit();
        return kod;
    }
    // An estimate line that is itself a material, bound to its estimate material.
    int materialLine(int num, const QString &kodv, int kodAktMat)
    {
        // Every line gets 10 and 1 as its last two values. Where aktWith does not override PRICE,
        // the statement's price column shows that 1, as in the groups test.
        const int rab = rows->rab(smeta, {num, QStringLiteral("С%1").arg(num), kodv, 10, 1});
        work->execute(QStringLiteral("UPDATE AKT_RAB SET KOD_AKT_MAT = ? WHERE KOD = ?"),
                      {int32_t(kodAktMat), int32_t(rab)});
        work->commit();
        return rab;
    }
    // A new month's act with the line's volume and price.
    int aktWith(int rab, double kol, double price)
    {
        const int akt = rows->akt(smeta, rows->month(2010, ++months));
        rows->volume(akt, rab, kol);
        // PRICE is overwritten per act, so each month can carry its own price for the average.
        work->execute(QStringLiteral("UPDATE NAKOP_RAB SET PRICE = ? WHERE KOD_AKT = ? AND KOD_AKT_RAB = ?"),
                      {m(price).toDecimal(), int32_t(akt), int32_t(rab)});
        work->commit();
        return akt;
    }

    QStringList mat(int akt)
    {
        return body(CountMat(*work, place(), info, akt), QStringLiteral("Средняя цена, сум"));
    }
    QStringList mex(int akt) { return body(CountMex(*work, place(), info, akt), QStringLiteral("№ п/п")); }

    // aktWith and the tests that open acts themselves raise this, so every act gets its own month
    // of 2010.
    int months = 0;
};

TEST_F(MatStatements, AveragePriceToDateSpansTheMonths)
{
    const int line = materialLine(1, "10", material("10", "ЦЕМЕНТ", 5, 600));
    const int first = aktWith(line, 2, 100);
    const int second = aktWith(line, 1, 130);
    // In the first month, 2 at 100 gives 200 in all three value groups. The last ВСЕГО stays zero
    // because no equipment is present.
    EXPECT_EQ(mat(first), (QStringList{"", "|ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ",
                                       "1|ЦЕМЕНТ|Т|5|5|600|600|2|100|200|2|100|200|2|100|200",
                                       "|ИТОГО||||600|600|||200|||200|||200", "", "|ВСЕГО||||||||200|||200|||200",
                                       "", "|ВСЕГО||||||||0|||0|||0"}));
    // To date, 2 + 1 = 3 units cost 200 + 130 = 330, an average of 110. The month's own group
    // shows 1 at 130.
    EXPECT_EQ(mat(second), (QStringList{"", "|ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ",
                                        "1|ЦЕМЕНТ|Т|5|5|600|600|3|110|330|3|110|330|1|130|130",
                                        "|ИТОГО||||600|600|||330|||330|||130", "", "|ВСЕГО||||||||330|||330|||130",
                                        "", "|ВСЕГО||||||||0|||0|||0"}));
}

TEST_F(MatStatements, GroupsComeInTheirOrderAndEquipmentApart)
{
    const int obo = materialLine(1, "14", material("14", "НАСОС", 1, 900));
    const int metal = materialLine(2, "20", material("20", "БАЛКА", 4, 400));
    const int cement = materialLine(3, "10", material("10", "ЦЕМЕНТ", 5, 600));
    // A work item's resource of a class the statement does not show.
    const int item = rows->rab(smeta, {4, "Е1-1", "1", 1, 0});
    rows->res(item, {"300001", "37", 1, 50});
    const int akt = rows->akt(smeta, rows->month(2010, ++months));
    rows->volume(akt, obo, 1);
    rows->volume(akt, metal, 2);
    rows->volume(akt, cement, 3);
    rows->volume(akt, item, 1);
    work->execute(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = 2"));
    work->commit();
    // Groups follow their own order, not creation order: cement first, then metal. The ВСЕГО of 5
    // is their month values 3 + 2. The pump, code 14, sits in the ОБОРУДОВАНИЕ block with its own
    // total, and each group numbers its rows from 1.
    EXPECT_EQ(mat(akt), (QStringList{"", "|ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ", "1|ЦЕМЕНТ|Т|5|5|600|600|3|1|3|3|1|3|3|1|3",
                                     "|ИТОГО||||600|600|||3|||3|||3", "", "|МЕТАЛЛОКОСТРУКЦИИ",
                                     "1|БАЛКА|Т|4|4|400|400|2|1|2|2|1|2|2|1|2", "|ИТОГО||||400|400|||2|||2|||2", "",
                                     "|ВСЕГО||||||||5|||5|||5", "", "|ОБОРУДОВАНИЕ",
                                     "1|НАСОС|Т|1|1|900|900|1|1|1|1|1|1|1|1|1", "|ИТОГО||||900|900|||1|||1|||1", "",
                                     "|ВСЕГО||||||||1|||1|||1"}));
}

TEST_F(MatStatements, MaterialWithoutEstimateRowIsDashedWithNoMonthValue)
{
    // 999 names no AKT_MAT row, so the line has no estimate quantity or value.
    const int line = materialLine(1, "10", 999);
    const int akt = aktWith(line, 2, 100);
    // Name and unit are dashes and the estimate columns are zero. The to-date columns still show 2
    // at 100, but the month's value is 0, and only the first four rows are compared.
    EXPECT_EQ(mat(akt).mid(0, 4), (QStringList{"", "|ОБЩЕСТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ",
                                               "1|-|-|0|0|0|0|2|100|200|2|100|200|2|100|0",
                                               "|ИТОГО||||0|0|||200|||200|||0"}));
}

TEST_F(MatStatements, RebuiltMaterialsStayWhenTheStatementCannotBeMade)
{
    const int line = materialLine(1, "10", material("10", "ЦЕМЕНТ", 5, 600));
    const int akt = aktWith(line, 2, 100);
    QFile::remove(folder.file(QStringLiteral("EXCEL/Ф3_мат.xls")));
    EXPECT_THROW(CountMat(*work, place(), info, akt), ReportFileError);
    // NAKOP_MAT already holds quantity 2 for the act, so the rebuilt materials remain after the
    // template failure.
    EXPECT_EQ(value(QStringLiteral("SELECT KOL FROM NAKOP_MAT WHERE KOD_AKT = ?"), {int32_t(akt)}).toDouble(), 2);
}

TEST_F(MatStatements, MachinesOfTheMaterialList)
{
    const int item = rows->rab(smeta, {1, "Е1-1", "1", 1, 0});
    const int crane = rows->res(item, {"300001", "37", 1, 50});
    rows->res(item, {"300002", "37", 1, 20}); // not used this month
    rows->res(item, {"100001", "10", 1, 7});
    work->execute(QStringLiteral("UPDATE AKT_RES SET KOD_AKT_MAT = ? WHERE KOD = ?"),
                  {int32_t(material("37", "КРАН", 1, 50)), int32_t(crane)});
    work->commit();
    const int akt = rows->akt(smeta, rows->month(2010, ++months));
    rows->volume(akt, item, 1);
    work->execute(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = 1.5 WHERE KOD_AKT_RES IN "
                                 "(SELECT KOD FROM AKT_RES WHERE KODR IN ('300001', '100001'))"));
    work->commit();
    RebuildMaterials(*work, akt, ui);
    // Only the resource bound to КРАН is listed, at 1,5 × 50 = 75. The consumed 100001 resource
    // does not appear.
    EXPECT_EQ(mex(akt), (QStringList{"1|300001|КРАН|1,5|||50|75", "||ИТОГО|1,5||||75"}));
}

TEST_F(MatStatements, MachinesWithoutMachineResourcesOnlyTotalZero)
{
    const int line = materialLine(1, "10", material("10", "ЦЕМЕНТ", 5, 600));
    const int akt = aktWith(line, 2, 100);
    RebuildMaterials(*work, akt, ui);
    // With no machine rows only the ИТОГО line remains, at zero quantity and value.
    EXPECT_EQ(mex(akt), (QStringList{"||ИТОГО|0||||0"}));
}

class TrudSummary : public ReportFixture
{
protected:
    // Deleting every AKT_SMETA row already there leaves only the estimates each test creates.
    TrudSummary() { work->execute(QStringLiteral("DELETE FROM AKT_SMETA")); }

    int obekt(const QString &num, const QString &name)
    {
        const int kod = int(work->nextId(QStringLiteral("GEN_AKT_OBEKT_ID")));
        work->execute(QStringLiteral("INSERT INTO AKT_OBEKT (KOD, NUM, NAME) VALUES (?, ?, ?)"),
                      {int32_t(kod), num, name});
        work->commit();
        return kod;
    }
    int smetaOf(int obekt, const QString &num)
    {
        const int kod = rows->smeta(num);
        // Setting KOD_AKT_OBEKT places the estimate under its object in the summary.
        work->execute(QStringLiteral("UPDATE AKT_SMETA SET KOD_AKT_OBEKT = ? WHERE KOD = ?"),
                      {int32_t(obekt), int32_t(kod)});
        work->commit();
        return kod;
    }
    // An act of the estimate in the month whose whole totals of a type hold the man-hours.
    void hours(int akt, int tip, double trud)
    {
        ItogType t;
        t.Trud = trud;
        itog(akt, WholeRazdel, tip, t);
    }
    QStringList trud(int month)
    {
        return body(CountSvodTrud(*work, place(), info, month), QStringLiteral("№ п/п"));
    }
};

TEST_F(TrudSummary, EstimatesWithoutActsShowZero)
{
    const int school = obekt("2", "ШКОЛА");
    const int gym = obekt("1", "СПОРТЗАЛ");
    smetaOf(school, "1");
    smetaOf(gym, "2");
    smetaOf(gym, "1");
    // Objects and estimates are ordered by NUM, not by creation: СПОРТЗАЛ (1) precedes ШКОЛА (2),
    // and СМЕТА 1 precedes СМЕТА 2. Numbering restarts in each object, and estimates with no acts
    // show 0.
    EXPECT_EQ(trud(rows->month(2010, 1)),
              (QStringList{"|СПОРТЗАЛ", "1|СМЕТА 1|0", "2|СМЕТА 2|0", "|ИТОГО|0", "|ШКОЛА", "1|СМЕТА 1|0", "|ИТОГО|0",
                           "|ВСЕГО ПО СТРОЙКЕ|0"}));
}

TEST_F(TrudSummary, HoursOfTheLastActUpToTheMonth)
{
    const int school = obekt("1", "ШКОЛА");
    const int first = smetaOf(school, "1");
    const int second = smetaOf(school, "2");
    const int january = rows->month(2010, 1);
    const int february = rows->month(2010, 2);
    const int march = rows->month(2010, 3);
    hours(rows->akt(first, january), itogSmr, 10);
    const int firstFebruary = rows->akt(first, february);
    hours(firstFebruary, itogSmr, 2);
    hours(firstFebruary, itogObo, 0.5);
    hours(rows->akt(second, january), itogSmr, 1.25);
    hours(rows->akt(second, march), itogSmr, 100);
    // For February the first estimate takes its February act, 2 + 0,5 = 2,5 over both types, not
    // January's 10. The second takes January's 1,25 because its March act is later, which gives
    // 3,75 in all.
    EXPECT_EQ(trud(february), (QStringList{"|ШКОЛА", "1|СМЕТА 1|2,5", "2|СМЕТА 2|1,25", "|ИТОГО|3,75",
                                           "|ВСЕГО ПО СТРОЙКЕ|3,75"}));
}

} // namespace
