/*
 * Checks the F5 act report that CountF5 builds for one act. The F5Form fixture adds estimate lines
 * and resources through rows, then opens an act in a fresh month. It writes the act's volumes,
 * consumption and amounts straight into NAKOP_RAB and NAKOP_RES before report() renders the table.
 * open() must come before done() or consumed(), since both update rows keyed by the current akt.
 * Totals are seeded with itog, and surcharge rates come in through the IDataType passed to
 * report().
 */
#include "ReportFixture.h"
#include "reports/ExcelClass.h"
#include "reports/F5Report.h"
#include "reports/ResultFiles.h"

#include <QFileInfo>

namespace {

const QString Heading = QStringLiteral("№ п/п");

class F5Form : public ReportFixture
{
protected:
    // The act of the estimate as it stands, in a new month.
    void open() { akt = rows->akt(smeta, rows->month(2010, ++months)); }

    // The act's volume and amount of an estimate line.
    void done(int rab, double kol, double summa)
    {
        rows->volume(akt, rab, kol);
        work->execute(QStringLiteral("UPDATE NAKOP_RAB SET SUMMA = ? WHERE KOD_AKT = ? AND KOD_AKT_RAB = ?"),
                      {m(summa).toDecimal(), int32_t(akt), int32_t(rab)});
        work->commit();
    }
    void consumed(int res, double rashod, double summa, int statusCount = 0)
    {
        // Consumption is stored as a decimal scaled by 10^6, so 0,5 becomes 500000 with scale 6.
        // The subquery limits the update to the current act's rows. A non-zero statusCount keeps
        // the resource out of the report, as the first test shows.
        work->execute(QStringLiteral("UPDATE NAKOP_RES SET RASHOD = ?, SUMMA = ?, STATUS_COUNT = ? WHERE KOD_AKT_RES = ? "
                                     "AND KOD_NAKOP_RAB IN (SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ?)"),
                      {db::Decimal{std::llround(rashod * 1e6), 6}, m(summa).toDecimal(), int32_t(statusCount),
                       int32_t(res), int32_t(akt)});
        work->commit();
    }

    QStringList report(const IDataType &koof = {})
    {
        return body(CountF5(*work, place(), info, akt, koof), Heading);
    }

    int akt = 0;
    // open() raises this before use, so acts fall in months 1, 2, ... of 2010 and never share a
    // month.
    int months = 0;
};

TEST_F(F5Form, LinesAreNumberedInEstimateOrderAndSkippedOnesUseTheirNumber)
{
    rows->rab(smeta, {0, "Р1", "", 0, 0, "Z"});
    const int item = rows->rab(smeta, {1, "Е1-1", "1", 10, 5});
    const int r1 = rows->res(item, {"100001", "10", 2, 3});
    const int excluded = rows->res(item, {"100002", "10", 1, 7});
    rows->res(item, {"100003", "10", 1, 1}); // nothing consumed this month
    const int r2 = rows->res(item, {"100004", "10", 0.5, 4});
    rows->rab(smeta, {2, "Е1-2", "10", 3, 8}); // not done this month
    const int last = rows->rab(smeta, {3, "Е1-3", "10", 1, 2.5});
    rows->rab(smeta, {0, "Г1", "", 0, 0, "G"});
    open();
    done(item, 2, 10);
    consumed(r1, 4, 12);
    consumed(excluded, 2, 14, 1);
    consumed(r2, 1, 4);
    done(last, 1.5, 3.75);

    // Е1-3 keeps number 4 even though Е1-2 has no volume. Resources, by contrast, are numbered
    // only among those shown: 100002 (status 1) and 100003 (no consumption) are dropped, so 100004
    // becomes 2.2.
    EXPECT_EQ(report(), (QStringList{"||РАЗДЕЛ: РАБОТА Р1", "2|Е1-1|РАБОТА Е1-1|М3||2|5|10",
                                     "2.1|100001|РЕСУРС 100001|ШТ|2|4|3|12", "2.2|100004|РЕСУРС 100004|ШТ|0,5|1|4|4",
                                     "4|Е1-3|РАБОТА Е1-3|М3||1,5|2,5|3,75", "||РАБОТА Г1"}));
}

TEST_F(F5Form, NumericCellsHoldTheirNumbers)
{
    const int line = rows->rab(smeta, {1, "Е1-1", "10", 1, 2.5});
    open();
    done(line, 1.5, 3.75);
    const ReportFile file(CountF5(*work, place(), info, akt, {}));
    const int row = file.rowWith(QStringLiteral("Е1-1"));
    ASSERT_GE(row, 0);
    // Text rows use a decimal comma, but the cells themselves hold numbers, so numbers() reads
    // them back with a point.
    EXPECT_EQ(file.numbers(row), (QStringList{"1.5", "2.5", "3.75"}));
}

TEST_F(F5Form, OnlyGeneralCostsGetTheirBlockAndNoGrandTotal)
{
    ItogType smr;
    smr.Summa = m(100), smr.Zp = m(40), smr.Mat = m(60), smr.Trud = 2.5;
    open();
    itog(akt, WholeRazdel, itogSmr, smr);
    // With only one type of totals no ВСЕГО ЗАТРАТ block follows. The labour row appears only
    // because Trud is set; the next test leaves it unset and gets no such row.
    EXPECT_EQ(report(), (QStringList{"", "||ИТОГО ЗАТРАТ:", "||ЗАТРАТЫ ТРУДА РАБОЧИХ|ЧЕЛ-ЧАС||||2,5",
                                     "||ЗАРПЛАТА РАБОЧИХ|СУМ||||40", "||СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ|СУМ||||60",
                                     "||ИТОГО|СУМ||||100"}));
}

TEST_F(F5Form, TwoTypesGetTheirBlocksTheGrandTotalAndTheSurcharges)
{
    ItogType smr, obo;
    smr.Summa = m(100), smr.Zp = m(40), smr.Mat = m(60);
    obo.Summa = m(50), obo.Obo = m(50);
    open();
    itog(akt, WholeRazdel, itogSmr, smr);
    itog(akt, WholeRazdel, itogObo, obo);
    IDataType koof;
    koof.zNDS = 12;
    // ВСЕГО sums both types (100 + 50 = 150), and НДС at 12% of 150 adds 18, giving 168.
    EXPECT_EQ(report(koof),
              (QStringList{"", "||ИТОГО ЗАТРАТ:", "||ЗАРПЛАТА РАБОЧИХ|СУМ||||40", "||СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ|СУМ||||60",
                           "||ИТОГО|СУМ||||100", "", "||ИТОГО ОБОРУДОВАНИЯ:", "||ОБОРУДОВАНИЕ|СУМ||||50",
                           "||ИТОГО|СУМ||||50", "", "||ВСЕГО ЗАТРАТ:", "||ЗАРПЛАТА РАБОЧИХ|СУМ||||40",
                           "||СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ|СУМ||||60", "||ОБОРУДОВАНИЕ|СУМ||||50", "||ВСЕГО|СУМ||||150",
                           "||ИТОГО С ОБОРУДОВАНИЕМ|СУМ||||150", "", "||НДС 12%|СУМ||||18",
                           "||ВСЕГО|СУМ||||168"}));
}

TEST_F(F5Form, SurchargesOfFractionalPercentagesAreRoundedOnce)
{
    ItogType smr;
    smr.Summa = m(1003.33), smr.Mat = m(1003.33);
    open();
    itog(akt, WholeRazdel, itogSmr, smr);
    IDataType koof;
    koof.zPPH = 0.75, koof.zInsurance = 0.5;
    // 0,75 % of 1003,33 is 7,524975: 7,53 when rounded to ten-thousandths first.
    EXPECT_EQ(report(koof),
              (QStringList{"", "||ИТОГО ЗАТРАТ:", "||СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ|СУМ||||1003,33", "||ИТОГО|СУМ||||1003,33", "",
                           "||ПРОЧИЕ ПРОИЗВОДСТВЕННОГО ХАРАКТЕРА 0,75%|СУМ||||7,52", "||ИТОГО|СУМ||||1010,85", "",
                           "||СТРАХОВАНИЕ ОБЪЕКТА 0,5%|СУМ||||5,05", "||ИТОГО|СУМ||||1015,9"}));
}

TEST_F(F5Form, TypeWithZeroAmountGetsOnlyASeparator)
{
    ItogType smr;
    smr.Summa = m(100), smr.Mat = m(100);
    open();
    itog(akt, WholeRazdel, itogSmr, smr);
    itog(akt, WholeRazdel, itogObo, {});
    // The zero equipment totals leave only the trailing empty separator row, with no block of
    // their own.
    EXPECT_EQ(report(), (QStringList{"", "||ИТОГО ЗАТРАТ:", "||СТРОИТЕЛЬНЫЕ МАТЕРИАЛЫ|СУМ||||100", "||ИТОГО|СУМ||||100",
                                     ""}));
}

TEST_F(F5Form, MissingTemplateWritesNothing)
{
    open();
    QFile::remove(folder.file(QStringLiteral("EXCEL/Ф5.xls")));
    // Without the template CountF5 throws ReportFileError and leaves no file at the path
    // GetResultFileName gives for F5.
    EXPECT_THROW(CountF5(*work, place(), info, akt, {}), ReportFileError);
    EXPECT_FALSE(QFileInfo::exists(GetResultFileName(place().resultDir, info, ReportF5)));
}

} // namespace
