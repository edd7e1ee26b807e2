/*
 * Tests the F3 act report for one estimate, for an object and for the whole project, and the chain
 * of surcharges that follows the month total. F3Report builds on MonthFixture's database: it
 * installs the templates, fills the act header and creates three months, and its helpers insert
 * objects, sections, estimate values and act totals. A Count* call then writes the report file,
 * and bodyOf reduces its table to text rows for comparison. F3Surcharges runs month totals through
 * ten coefficient sets, and the OverheadChain tests call the chain directly.
 */
#include "MonthFixture.h"
#include "ReportFile.h"
#include "ScopedRegionalFormat.h"
#include "calc/ItogStore.h"
#include "reports/ExcelClass.h"
#include "reports/F3Reports.h"
#include "reports/OverheadChain.h"
#include "reports/ReportTemplates.h"
#include "reports/ResultFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace {

Money m(double value)
{
    return Money::fromDouble(value);
}

// Totals of one type with the money in the given cost columns; Summa is their sum.
ItogType itog(double zp, double mat, double obo = 0, double transp = 0, double sklad = 0)
{
    ItogType t;
    t.Zp = m(zp), t.Mat = m(mat), t.Obo = m(obo), t.Transp = m(transp), t.Sklad = m(sklad);
    // Summa is the sum of the five columns, e.g. itog(100.25, 150.25) has Summa 250,5.
    t.Summa = t.Zp + t.Mat + t.Obo + t.Transp + t.Sklad;
    return t;
}

// Only the listed types are set; all other types keep default-constructed totals.
ItogAllType typed(std::initializer_list<std::pair<int, ItogType>> groups)
{
    ItogAllType all;
    for (const auto &[tip, t] : groups)
        all.at(tip) = t;
    return all;
}

// An estimate value or act total held entirely as materials of the SMR type.
ItogAllType smr(double summa)
{
    return typed({{itogSmr, itog(0, summa)}});
}

// The body of a written F3: every row between the column headings and the amount to
// pay, as the non-empty cell texts joined by "|" (a separator row is an empty line).
struct F3Body
{
    QStringList rows;
    QString words;
};

// Reads from the row after the one holding "Доля" up to the first row whose first cell starts with
// the pay text; the rest of that cell is the amount in words. Empty cells are dropped before
// joining, so only filled columns appear in a row string. If no pay row is found, a failure is
// recorded and the rows read so far are returned.
F3Body bodyOf(const QString &path)
{
    const ReportFile file(path);
    F3Body body;
    const QString pay = QStringLiteral("Всего к оплате:");
    const int headings = file.rowWith(QStringLiteral("Доля"));
    EXPECT_GE(headings, 0) << "the table headings";
    for (int r = headings + 1; r < int(file.rows().size()); ++r) {
        const QStringList texts = file.texts(r);
        if (!texts.isEmpty() && texts.first().startsWith(pay)) {
            body.words = texts.first().mid(pay.size()).trimmed();
            body.rows.removeLast(); // the template's blank row above the amount to pay
            return body;
        }
        QStringList shown;
        for (const QString &t : texts)
            if (!t.isEmpty())
                shown << t;
        body.rows << shown.join(u'|');
    }
    ADD_FAILURE() << "no amount to pay in " << path.toStdString();
    return body;
}

class F3Report : public MonthFixture
{
protected:
    // The three months are created in order; akt() selects one of them by a 1-based index.
    F3Report()
    {
        // Without the templates every report call throws ReportFileError, as
        // MissingTemplateWritesNothing shows.
        ReportTemplates::install(folder.file(QStringLiteral("EXCEL")));
        info.StrKod = "1", info.StrNum = "1", info.StrName = "СТРОЙКА";
        info.ObjectKod = "1", info.ObjectName = "КОРПУС А";
        info.SmetaKod = QString::number(smeta), info.SmetaName = "СМЕТА 1";
        info.AktKod = "1", info.AktName = "МАРТ";
        for (int code = 1; code <= 3; ++code)
            months.push_back(rows->month(2010, code));
    }

    void obekt(int kod, const QString &num, const QString &name)
    {
        work->execute(QStringLiteral("INSERT INTO AKT_OBEKT (KOD, NUM, NAME, KOD_AKT_STROYKA) VALUES (?, ?, ?, 1)"),
                      {int32_t(kod), num, name});
        work->commit();
    }
    int smetaOf(int obekt, const QString &num)
    {
        const int kod = rows->smeta(num);
        work->execute(QStringLiteral("UPDATE AKT_SMETA SET KOD_AKT_OBEKT = ? WHERE KOD = ?"),
                      {int32_t(obekt), int32_t(kod)});
        work->commit();
        return kod;
    }
    // KOL is written as a decimal with six places: 20 becomes 20000000 units of one millionth.
    void razdel(int kod, int numKod, const QString &name, const QString &edIsm, double kol)
    {
        work->execute(QStringLiteral("INSERT INTO AKT_RAZDEL (KOD, KOD_AKT_SMETA, NUM, NUM_KOD, NAME, ED_ISM, KOL) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {int32_t(kod), int32_t(smeta), QString::number(numKod), int32_t(numKod), name, edIsm,
                       db::Decimal{std::llround(kol * 1e6), 6}});
        work->commit();
    }
    // The estimate's value of a section.
    void value(int kodSmeta, int razdel, const ItogAllType &all)
    {
        AddItogRows(*work, ItogOwner::AktSmeta, kodSmeta, razdel, all);
    }
    // An act of the estimate in the month (1-based) with its whole totals.
    int akt(int kodSmeta, int month, const ItogAllType &whole)
    {
        // months is 0-based, so month 2 is months[1]; at() throws std::out_of_range for a month
        // outside 1..3.
        const int kod = rows->akt(kodSmeta, months.at(size_t(month - 1)));
        AddItogRows(*work, ItogOwner::Akt, kod, WholeRazdel, whole);
        return kod;
    }

    // Reads from the fixture folder, writes under RESULT and reports through ui, whose messages
    // the tests inspect.
    ReportPlace place() { return {folder.path(), folder.file(QStringLiteral("RESULT")), ui}; }
    F3Body monthF3(int kodAkt, const IDataType &koof = {}, bool showRazdel = false)
    {
        return bodyOf(CountF3(*work, place(), info, kodAkt, koof, showRazdel));
    }

    // A comma as decimal separator for the whole fixture, which is why the rows show "350,5" while
    // ReportFile::numbers gives "350.5".
    const ScopedRegionalFormat comma{u','};
    ExcelAktInfoRec info;
    std::vector<int> months;
};

TEST_F(F3Report, MonthWithoutSurchargesEndsWithTheTotalAndPaysTheMonthRounded)
{
    // Value 1000 with acts of 100 and 250,5 gives 350,5 done to date, a share of 0,3505, and 250,5
    // this month, a share of 0,2505; the third month's act of 999 is not counted.
    value(smeta, WholeRazdel, smr(1000));
    akt(smeta, 1, smr(100));
    const int march = akt(smeta, 2, smr(250.5));
    akt(smeta, 3, smr(999)); // a later month is not done yet

    const QString file = CountF3(*work, place(), info, march, {}, false);
    const F3Body body = bodyOf(file);
    EXPECT_EQ(body.rows, QStringList({"1|СМЕТА 1|СУМ|1000|1000|0,3505|350,5|0,3505|350,5|0,2505|250,5",
                                      "ИТОГО|350,5|350,5|250,5"}));
    EXPECT_EQ(body.words, QStringLiteral("Двести пятьдесят сум 00 тийин")); // 250,5 to the even 250

    const ReportFile read(file);
    // numbers() lists every column of the row, empty ones included, with a dot as separator.
    EXPECT_EQ(read.numbers(read.rowWith(QStringLiteral("СМЕТА 1"))),
              QStringList({"1000", "1000", "", "0.3505", "350.5", "", "0.3505", "350.5", "", "0.2505", "250.5"}));
    EXPECT_TRUE(ui.messages.empty());
}

// The first body row, the estimate line, is not part of tail.
struct SurchargeCase
{
    const char *name;
    IDataType koof;
    ItogAllType month;
    QStringList tail; // the rows from the first ИТОГО on
    QString words;
};

// Sets one coefficient through a pointer to member and leaves all others at their defaults.
IDataType koofWith(double IDataType::*field, double value)
{
    IDataType koof;
    koof.*field = value;
    return koof;
}

// 8% production overheads and 5% contractor overheads, shared by the equipment case and the chain
// test.
IDataType overheads()
{
    IDataType koof;
    koof.zPPH = 8, koof.zPZP = 5;
    return koof;
}

class F3Surcharges : public F3Report, public ::testing::WithParamInterface<SurchargeCase>
{
};

TEST_P(F3Surcharges, FollowTheMonthTotal)
{
    const SurchargeCase &c = GetParam();
    const int kod = akt(smeta, 1, c.month);
    const F3Body body = monthF3(kod, c.koof);
    ASSERT_FALSE(body.rows.isEmpty());
    // mid(1) drops the estimate line, which is the same for every case.
    EXPECT_EQ(body.rows.mid(1), c.tail);
    EXPECT_EQ(body.words, c.words);
}

const ItogAllType Month = typed({{itogSmr, itog(100.25, 150.25)}}); // 250,5

// Worked: VAT 12% of 250,5 is 30,06, giving 280,56, paid as 281. A risk coefficient of 1 adds no
// row, while 1,1 adds a tenth, 25,05. With equipment, 8% of 5000,15 is 400,01, added to 8050,15
// for 8450,16, and 5% of 5400,16 is 270,01, for 8720,17. Half a percent of 8,99 is 0,04495, giving
// 0,04. Negative totals give negative surcharges, and the words begin with Минус.
INSTANTIATE_TEST_SUITE_P(
    Coefficients, F3Surcharges,
    ::testing::Values(
        SurchargeCase{"None", {}, Month, {"ИТОГО|250,5|250,5|250,5"}, "Двести пятьдесят сум 00 тийин"},
        SurchargeCase{"Vat12",
                      koofWith(&IDataType::zNDS, 12),
                      Month,
                      {"ИТОГО|250,5|250,5|250,5", "", "НДС 12%|30,06", "ВСЕГО|280,56"},
                      "Двести восемьдесят один сум 00 тийин"},
        SurchargeCase{"RiskOne",
                      koofWith(&IDataType::zRisk, 1),
                      Month,
                      {"ИТОГО|250,5|250,5|250,5"},
                      "Двести пятьдесят сум 00 тийин"},
        SurchargeCase{"RiskATenth",
                      koofWith(&IDataType::zRisk, 1.1),
                      Month,
                      {"ИТОГО|250,5|250,5|250,5", "", "КОЭФФИЦИЕНТ РИСКА 1,1%|25,05", "ИТОГО|275,55"},
                      "Двести семьдесят шесть сум 00 тийин"},
        // Equipment is not a base of the overheads but is carried into their total.
        SurchargeCase{"OverheadsWithEquipment",
                      overheads(),
                      typed({{itogSmr, itog(1000.15, 4000)}, {itogObo, itog(0, 0, 3000, 30, 20)}}),
                      {"ИТОГО|8050,15|8050,15|8050,15", "", "ПРОЧИЕ ПРОИЗВОДСТВЕННОГО ХАРАКТЕРА 8%|400,01",
                       "ИТОГО|8450,16", "", "ПРОЧИЕ ЗАТРАТЫ ПОДРЯДЧИКА 5%|270,01", "ИТОГО|8720,17",
                       "ИТОГО С ОБОРУДОВАНИЕМ|8720,17"},
                      "Восемь тысяч семьсот двадцать сум 00 тийин"},
        // Fractional percentages: each surcharge is rounded once from its exact product.
        // Rounded to ten-thousandths first, 0,04495 would be 0,05, 7,524975 7,53, 35,05495 35,06.
        SurchargeCase{"InsuranceOfHalfAPercent",
                      koofWith(&IDataType::zInsurance, 0.5),
                      smr(8.99),
                      {"ИТОГО|8,99|8,99|8,99", "", "СТРАХОВАНИЕ ОБЪЕКТА 0,5%|0,04", "ИТОГО|9,03"},
                      "Девять сум 00 тийин"},
        SurchargeCase{"OverheadsOfThreeQuartersOfAPercent",
                      koofWith(&IDataType::zPPH, 0.75),
                      smr(1003.33),
                      {"ИТОГО|1003,33|1003,33|1003,33", "", "ПРОЧИЕ ПРОИЗВОДСТВЕННОГО ХАРАКТЕРА 0,75%|7,52",
                       "ИТОГО|1010,85"},
                      "Одна тысяча одиннадцать сум 00 тийин"},
        SurchargeCase{"VatOfThreeAndAHalf",
                      koofWith(&IDataType::zNDS, 3.5),
                      smr(1001.57),
                      {"ИТОГО|1001,57|1001,57|1001,57", "", "НДС 3,5%|35,05", "ВСЕГО|1036,62"},
                      "Одна тысяча тридцать семь сум 00 тийин"},
        // A correction leaves the month below zero: the amount to pay is still written.
        SurchargeCase{"NegativeMonth", {}, smr(-250.5), {"ИТОГО|-250,5|-250,5|-250,5"},
                      "Минус двести пятьдесят сум 00 тийин"},
        SurchargeCase{"NegativeMonthWithVat",
                      koofWith(&IDataType::zNDS, 12),
                      smr(-250.5),
                      {"ИТОГО|-250,5|-250,5|-250,5", "", "НДС 12%|-30,06", "ВСЕГО|-280,56"},
                      "Минус двести восемьдесят один сум 00 тийин"}),
    [](const ::testing::TestParamInfo<SurchargeCase> &info) { return std::string(info.param.name); });

TEST(OverheadChain, OverheadsOnTheCostsAndEquipmentCarriedThrough)
{
    // R: the costs of types 1, 3, 4, 5 without equipment; S: equipment with its transport and warehouse.
    const ItogAllType month = typed({{itogSmr, itog(1000.15, 2500)},
                                     {itogObo, itog(999, 0, 3000, 30, 20)},
                                     {itogMetal, itog(0, 1500)}});
    // o0 is 8% of R, where SMR 3500,15 plus metal 1500 is 5000,15; the sums show that the 999 of
    // pay under the equipment type enters neither R nor S, which is 3050.
    const std::array<Money, 13> o = CountOverheadChain(month, overheads());
    EXPECT_EQ(o[0], m(400.01));  // 8% of 5000,15
    EXPECT_EQ(o[1], m(8450.16)); // R + S + o0
    EXPECT_EQ(o[2], m(270.01));  // 5% of R + o0
    EXPECT_EQ(o[3], m(8720.17));
    // The even entries are running totals; with no other coefficient set, each of them from o4 to
    // o12 stays at o3.
    for (int i = 4; i <= 12; i += 2)
        EXPECT_EQ(o[size_t(i)], m(8720.17)) << "o" << i;
}

TEST(OverheadChain, EachStepRoundsItsAmountHalfAwayFromZero)
{
    IDataType koof;
    koof.zInsurance = 0.5, koof.zRisk = 1.5, koof.zNDS = 20, koof.zPZZ = 1;
    // A base of 201 and four coefficients: insurance 0,5% gives 1,005, rounded to 1,01; risk 1,5
    // adds half of 202,01, which is 101,005, rounded to 101,01; VAT 20% of 303,02 is 60,604,
    // giving 60,6; and 1% of 363,62 is 3,6362, giving 3,64. Odd entries are the surcharges, even
    // entries the totals after them.
    const std::array<Money, 13> o = CountOverheadChain(typed({{itogSmr, itog(0, 201)}}), koof);
    EXPECT_EQ(o[5], m(1.01)); // 1,005
    EXPECT_EQ(o[6], m(202.01));
    EXPECT_EQ(o[7], m(101.01)); // 101,005
    EXPECT_EQ(o[8], m(303.02));
    EXPECT_EQ(o[9], m(60.6));
    EXPECT_EQ(o[10], m(363.62));
    EXPECT_EQ(o[11], m(3.64)); // 3,6362
    EXPECT_EQ(o[12], m(367.26));
}

TEST_F(F3Report, SectionsShowTheirOwnFiguresAndTheTotalTheWholeEstimate)
{
    razdel(7, 1, "ЗЕМЛЯНЫЕ РАБОТЫ", "М3", 20);
    razdel(8, 2, "КРОВЛЯ", "М2", 3);
    value(smeta, WholeRazdel, smr(1000));
    value(smeta, 7, smr(400));
    const int february = akt(smeta, 1, smr(150));
    AddItogRows(*work, ItogOwner::Akt, february, 7, smr(100));
    const int march = akt(smeta, 2, smr(100));
    AddItogRows(*work, ItogOwner::Akt, march, 7, smr(60));
    AddItogRows(*work, ItogOwner::Akt, march, 8, smr(15)); // a section of no estimate value

    // Section 7 has a value of 400 and acts of 100 and then 60, so 160 done to date is 0,4 and
    // March's 60 is 0,15, with volume shares 8 and 3 of 20. Section 8 has no value, so its shares
    // are 0 while its amounts show 15. ИТОГО takes the whole-estimate acts, 250 to date and 100
    // this month, not the section sums.
    const F3Body body = monthF3(march, {}, true);
    EXPECT_EQ(body.rows, QStringList({"1|СМЕТА 1", "1|ЗЕМЛЯНЫЕ РАБОТЫ|М3|20|20|400|400|8|0,4|160|8|0,4|160|3|0,15|60",
                                      "2|КРОВЛЯ|М2|3|3|0|0|0|0|15|0|0|15|0|0|15", "ИТОГО|250|250|100"}));
    EXPECT_EQ(body.words, QStringLiteral("Сто сум 00 тийин"));
}

TEST_F(F3Report, EstimateWithoutSectionsGoesStraightToTheTotal)
{
    value(smeta, WholeRazdel, smr(1000));
    // With sections shown but none defined, the estimate heading is followed directly by its
    // total.
    const F3Body body = monthF3(akt(smeta, 1, smr(40)), {}, true);
    EXPECT_EQ(body.rows, QStringList({"1|СМЕТА 1", "ИТОГО|40|40|40"}));
}

TEST_F(F3Report, ObjectListsItsEstimatesAndPaysTheValueToDate)
{
    obekt(1, "1", "КОРПУС А");
    const int second = smetaOf(1, "2");
    value(smeta, WholeRazdel, smr(1000));
    value(second, WholeRazdel, smr(500));
    akt(smeta, 1, smr(100));
    akt(smeta, 2, smr(50.25));
    akt(second, 2, smr(200)); // no act of the second estimate before March

    // In February only the first estimate has an act, so the second shows its value with zero
    // shares. With the last argument true in March, each estimate gets a heading row and its own
    // ИТОГО instead of one row of columns.
    const F3Body february = bodyOf(CountObektF3(*work, place(), info, 1, months[0], false));
    EXPECT_EQ(february.rows, QStringList({"КОРПУС А", "1|СМЕТА 1|СУМ|1000|1000|0,1|100|0,1|100|0,1|100",
                                          "2|СМЕТА 2|СУМ|500|500|0|0|0|0|0|0", "ИТОГО ПО ОБЪЕКТУ|100|100|100"}));
    EXPECT_EQ(february.words, QStringLiteral("Сто сум 00 тийин"));

    const F3Body march = bodyOf(CountObektF3(*work, place(), info, 1, months[1], true));
    EXPECT_EQ(march.rows, QStringList({"КОРПУС А", "1|СМЕТА 1", "ИТОГО|150,25|150,25|50,25", "2|СМЕТА 2",
                                       "ИТОГО|200|200|200", "ИТОГО ПО ОБЪЕКТУ|350,25|350,25|250,25"}));
    EXPECT_EQ(march.words, QStringLiteral("Триста пятьдесят сум 25 тийин")); // to date, not rounded
}

TEST_F(F3Report, ObjectWithoutEstimatesShowsZeros)
{
    obekt(2, "2", "ПУСТОЙ");
    // No estimates: only the object heading and a zero total remain, and the words name zero.
    const F3Body body = bodyOf(CountObektF3(*work, place(), info, 2, months[0], true));
    EXPECT_EQ(body.rows, QStringList({"ПУСТОЙ", "ИТОГО ПО ОБЪЕКТУ|0|0|0"}));
    EXPECT_EQ(body.words, QStringLiteral("Ноль сум 00 тийин"));
}

TEST_F(F3Report, ProjectListsEveryObjectByNumber)
{
    // Objects are inserted with numbers 2 and 1 but listed by number, so КОРПУС А comes first; the
    // fixture's own estimate is then moved to object 2.
    obekt(1, "2", "КОРПУС Б");
    obekt(2, "1", "КОРПУС А");
    work->execute(QStringLiteral("UPDATE AKT_SMETA SET KOD_AKT_OBEKT = 2 WHERE KOD = ?"), {int32_t(smeta)});
    work->commit();
    const int second = smetaOf(2, "2");
    const int third = smetaOf(1, "1");
    akt(smeta, 1, smr(100));
    akt(smeta, 2, smr(50.25));
    akt(second, 2, smr(200));
    akt(third, 2, smr(0.5));

    // To date 150,25 + 200 + 0,5 = 350,75 and this month 50,25 + 200 + 0,5 = 250,75; the words
    // round the month total to 251.
    const F3Body body = bodyOf(CountStroykaF3(*work, place(), info, months[1]));
    EXPECT_EQ(body.rows,
              QStringList({"КОРПУС А", "1|СМЕТА 1|150,25|150,25|50,25", "2|СМЕТА 2|200|200|200",
                           "ИТОГО|350,25|350,25|250,25", "КОРПУС Б", "1|СМЕТА 1|0,5|0,5|0,5", "ИТОГО|0,5|0,5|0,5",
                           "ВСЕГО ПО СТРОЙКЕ|350,75|350,75|250,75"}));
    EXPECT_EQ(body.words, QStringLiteral("Двести пятьдесят один сум 00 тийин"));
}

TEST_F(F3Report, MissingTemplateWritesNothing)
{
    QDir(folder.file(QStringLiteral("EXCEL"))).removeRecursively();
    const int kod = akt(smeta, 1, smr(10));
    EXPECT_THROW(CountF3(*work, place(), info, kod, {}, false), ReportFileError);
    // The result name is still derived, so the check proves that no file was created under it.
    EXPECT_FALSE(QFileInfo::exists(GetResultFileName(place().resultDir, info, ReportF3)));
}

TEST_F(F3Report, ResultThatCannotBeWrittenKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    const int kod = akt(smeta, 1, smr(10));
    const QString result = GetResultFileName(place().resultDir, info, ReportF3);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(result).absolutePath()));
    QFile old(result);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old result");
    old.close();
    const QString dir = QFileInfo(result).absolutePath();
    // With the folder read-only the new result cannot be created or replaced there; the report
    // must throw and leave the old content, and write permission is given back before the old file
    // is read.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(CountF3(*work, place(), info, kod, {}, false), ReportFileError);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old result"));
}

} // namespace
