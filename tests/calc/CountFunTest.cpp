/*
 * Checks the resource cost rules: mapping a determinant code to a class with its heading and code
 * list, telling labour codes, costing one line into totals groups, routing an amount by class,
 * adding storage and transport surcharges, and adding, summing and clearing groups. Expected money
 * is written either from text or as raw units; 1.5 × 10.01 = 15.015 is written as 150150 units, so
 * one is 10000 units.
 */
#include "calc/CountFun.h"

#include <gtest/gtest.h>

namespace {

Money money(const char *text)
{
    return Money::fromDouble(QString::fromLatin1(text).toDouble());
}

Money money(int64_t units)
{
    return Money::fromUnits(units);
}

} // namespace

TEST(ResourceClass, DeterminantCodesMapToClassesHeadingsAndCodeLists)
{
    struct Case
    {
        const char *kodv;
        int resClass;
        const char *name;
        const char *list;
    };
    // Leading zeros do not matter ("05" and "5"); blank codes give class 7, while unknown whole
    // numbers, negative ones included, give 100, and both share the heading and the list "100".
    const Case cases[] = {
        {"05", 6, "РАБОТА", "1,2,3,4,5,6,7,8,9,11,16,17,18"},
        {"5", 6, "РАБОТА", "1,2,3,4,5,6,7,8,9,11,16,17,18"},
        {"00", 1, "ЗАТРАТЫ ТРУДА РАБОЧИХ", "0"},
        {"0", 1, "ЗАТРАТЫ ТРУДА РАБОЧИХ", "0"},
        {"", 7, "НЕ ОПРЕДЕЛЕН", "100"},
        {"  ", 7, "НЕ ОПРЕДЕЛЕН", "100"},
        {"24", 100, "НЕ ОПРЕДЕЛЕН", "100"},
        {"-3", 100, "НЕ ОПРЕДЕЛЕН", "100"},
        {"37", 2, "ЭКСПЛУАТАЦИЯ МАШИН", "37"},
        {"33", 3, "МЕСТНЫЕ МАТЕРИАЛЫ", "10,13,19,21,22,23,26,33"},
        {"15", 4, "ОБОРУДОВАНИЕ", "14,15"},
        {"12", 5, "ПЕРЕВОЗКА ГРУЗОВ", "12"},
        {"18", 6, "РАБОТА", "1,2,3,4,5,6,7,8,9,11,16,17,18"},
        {"20", 8, "МЕТАЛЛОКОНСТРУКЦИИ", "20"},
        {"27", 9, "КАБЕЛЬНАЯ ПРОДУКЦИЯ", "27"},
        {"28", 10, "ИМПОРТНЫЕ МАТЕРИАЛЫ", "28"},
        {"99", 100, "НЕ ОПРЕДЕЛЕН", "100"},
    };
    for (const Case &c : cases) {
        const int resClass = KodVToClass(QString::fromUtf8(c.kodv));
        EXPECT_EQ(resClass, c.resClass) << c.kodv;
        EXPECT_EQ(ClassToName(resClass), QString::fromUtf8(c.name)) << c.kodv;
        EXPECT_EQ(ClassToKodVList(resClass), QString::fromLatin1(c.list)) << c.kodv;
    }
    // A class with no heading of its own, such as 42, falls back to the undetermined one.
    EXPECT_EQ(ClassToName(42), "НЕ ОПРЕДЕЛЕН");
}

TEST(ResourceClass, CodeThatIsNotAWholeNumberNamesTheCodeAndTheLine)
{
    // A letter, a comma decimal and a trailing letter each make the code not a whole number; the
    // error must quote the code and name the line given as the second argument.
    for (const char *kodv : {"AB", "1,5", "5A"}) {
        try {
            KodVToClass(QString::fromLatin1(kodv), QStringLiteral("17"));
            ADD_FAILURE() << kodv;
        } catch (const KodVError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(QLatin1String(kodv)))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("строка сметы 17"))) << e.what();
        }
    }
}

TEST(LabourCodes, OnlyTheThirtyNineListedCodesAreLabour)
{
    int labour = 0;
    // Every code from 000000 to 029999, zero-padded to six digits, is checked, so the count of 39
    // holds over that span.
    for (int c = 0; c < 30000; ++c)
        labour += IsTrudResurs(QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(labour, 39);
    for (const char *code : {"021950", "021957", "021700", "021727", "021093", "021095"})
        EXPECT_TRUE(IsTrudResurs(QLatin1String(code))) << code;
    // Each code just past a tested end is not labour, and the five-digit "21712" is not matched as
    // a six-digit code.
    for (const char *code : {"000001", "021958", "021728", "021096", "21712", ""})
        EXPECT_FALSE(IsTrudResurs(QLatin1String(code))) << code;
}

TEST(CountRabItog, LineOfAClassIsItsPriceTimesVolumeInEitherMode)
{
    // A local material line (determinant 13, class 3) costs 1.5 × 10.01 = 15.015 into group 1's
    // materials; the resource passed and the mode do not change it.
    const RabLine line{"1", "13", 1.5, money("10.01")};
    for (CountMode mode : {CountMode::PerUnit, CountMode::Volume}) {
        const ItogAllType r = CountRabItog(line, {{"021712", "37", 1, 1, money("5"), 0}}, mode);
        ItogAllType expected;
        expected.at(1).Mat = money(150150);
        expected.at(1).Summa = money(150150);
        EXPECT_EQ(r, expected);
    }
    // An empty determinant is class 7, which adds nothing.
    EXPECT_EQ(CountRabItog({"2", "", 3, money("7")}, {}, CountMode::Volume), ItogAllType{});
}

TEST(CountRabItog, WorkItemIsCostedFromItsCountedResources)
{
    // The work line's own price of 999 is not used; its cost comes from the resources. PerUnit
    // takes each resource's first quantity and Volume the second, so labour is 2 × 100 + 0.5 × 10
    // = 205 per unit and 20 × 100 + 5 × 10 = 2050 by volume, with labour hours 2.5 and 25.
    const RabLine item{"3", "05", 10, money("999")};
    const std::vector<ResLine> resources = {
        {"021712", "37", 2, 20, money("100"), 0},  // labour by its code despite class 2
        {"000001", "", 0.5, 5, money("10"), 0},    // labour
        {"123456", "0", 1, 10, money("50"), 0},    // class 1 not a labour code: nothing
        {"200000", "37", 1, 10, money("30"), 0},   // machines
        {"300000", "33", 3, 30, money("2.5"), 0},  // local materials
        {"400000", "20", 1, 10, money("7"), 0},    // metal structures
        {"500000", "14", 1, 10, money("8"), 0},    // equipment
        {"600000", "05", 1, 10, money("1000"), 0}, // a work class adds nothing
        {"700000", "24", 1, 10, money("1000"), 0}, // unknown adds nothing
        {"800000", "37", 1, 10, money("1000"), 1}, // left out of the calculation
    };
    struct Case
    {
        CountMode mode;
        int64_t zp, mash, mat, metal, obo;
        double trud;
    };
    // Per unit, machines are 30, local materials 3 × 2.5 = 7.5, metal 7 and equipment 8, each ten
    // times that by volume; group 1's sum is wages plus machines plus materials.
    for (const Case &c : {Case{CountMode::PerUnit, 2050000, 300000, 75000, 70000, 80000, 2.5},
                          Case{CountMode::Volume, 20500000, 3000000, 750000, 700000, 800000, 25}}) {
        const ItogAllType r = CountRabItog(item, resources, c.mode);
        EXPECT_EQ(r.at(1).Zp, money(c.zp));
        EXPECT_DOUBLE_EQ(r.at(1).Trud, c.trud);
        EXPECT_EQ(r.at(1).Mash, money(c.mash));
        EXPECT_EQ(r.at(1).Mat, money(c.mat));
        EXPECT_EQ(r.at(1).Summa, money(c.zp + c.mash + c.mat));
        EXPECT_EQ(r.at(2).Obo, money(c.obo));
        EXPECT_EQ(r.at(2).Summa, money(c.obo));
        EXPECT_EQ(r.at(3).Mat, money(c.metal));
        EXPECT_EQ(r.at(3).Summa, money(c.metal));
        // No surcharge is added while costing, so Transp and Sklad stay zero.
        EXPECT_EQ(r.at(1).Transp, Money());
        EXPECT_EQ(r.at(1).Sklad, Money());
    }
}

TEST(CountRabItog, EveryResourceLeftOutGivesZeroInBothModes)
{
    // Both resources carry status 1, so nothing is counted, and the class 6 line adds nothing of
    // its own.
    const std::vector<ResLine> resources = {{"021712", "0", 1, 1, money("10"), 1}, {"300000", "33", 1, 1, money("5"), 1}};
    for (CountMode mode : {CountMode::PerUnit, CountMode::Volume})
        EXPECT_EQ(CountRabItog({"1", "5", 1, money("1")}, resources, mode), ItogAllType{});
}

TEST(CountRabItog, ResourceCodeThatIsNotANumberStopsWithTheLine)
{
    const std::vector<ResLine> resources = {{"300000", "X1", 1, 1, money("5"), 0}};
    // A resource's non-numeric determinant, and then the line's own, each raise KodVError, the
    // second with no resources at all.
    EXPECT_THROW(CountRabItog({"44", "5", 1, money("1")}, resources, CountMode::Volume), KodVError);
    EXPECT_THROW(CountRabItog({"45", "Z", 1, money("1")}, {}, CountMode::Volume), KodVError);
}

TEST(AddSummaByClass, AmountGoesToItsGroupAndField)
{
    struct Case
    {
        int resClass;
        int tip;
        Money ItogType::*field;
    };
    const Money amount = money("12.3456");
    // Classes 2, 3 and 5 land in group 1 as machines, materials and freight, 4 as equipment in
    // group 2, and 8, 9 and 10 as materials of groups 3, 4 and 5; that group's Summa takes the
    // same amount.
    for (const Case &c : {Case{2, 1, &ItogType::Mash}, Case{3, 1, &ItogType::Mat}, Case{4, 2, &ItogType::Obo},
                          Case{5, 1, &ItogType::Per}, Case{8, 3, &ItogType::Mat}, Case{9, 4, &ItogType::Mat},
                          Case{10, 5, &ItogType::Mat}}) {
        ItogAllType expected;
        expected.at(c.tip).*c.field = amount;
        expected.at(c.tip).Summa = amount;
        EXPECT_EQ(AddSummaByClass(c.resClass, amount), expected) << c.resClass;
    }
    // Labour, work, blank and unknown classes add nothing here.
    for (int nothing : {1, 6, 7, 100})
        EXPECT_EQ(AddSummaByClass(nothing, amount), ItogAllType{}) << nothing;
}

TEST(CountSkladTransp, SurchargesFollowTheGroupsPercentagesAndBase)
{
    IDataType koof;
    koof.SkladMat = 2;
    ItogType row;
    row.Mat = money("1000.40");
    row.Summa = money("1500");
    // 2 % of 1000.40 is 20.008, stored as 20.01, and the sum becomes 1500 + 20.01.
    const ItogType r = CountSkladTransp(1, row, koof);
    EXPECT_EQ(r.Sklad, money("20.01"));
    EXPECT_EQ(r.Transp, Money());
    EXPECT_EQ(r.Summa, money("1520.01"));

    // A zero percentage keeps the row's own value; the total is made again from the new surcharges.
    ItogType withOwn = row;
    withOwn.Transp = money("3");
    withOwn.Sklad = money("4");
    withOwn.Summa = money("1507");
    // TranspMat is 0, so the row's own transport of 3 stays; the old Sklad of 4 is replaced by
    // 20.01, and the sum is rebuilt as 1500 + 3 + 20.01 = 1523.01 rather than 1507 + 20.01.
    const ItogType again = CountSkladTransp(1, withOwn, koof);
    EXPECT_EQ(again.Transp, money("3"));
    EXPECT_EQ(again.Sklad, money("20.01"));
    EXPECT_EQ(again.Summa, money("1523.01"));

    // Equipment takes its base from Obo; another group's percentages do not apply.
    IDataType obo;
    obo.TranspObo = 10;
    obo.SkladMat = 50;
    ItogType equipment;
    equipment.Obo = money("200");
    equipment.Mat = money("999");
    equipment.Summa = money("200");
    // Group 2 takes 10 % of Obo 200 as transport, while SkladMat 50 and Mat 999 do not enter.
    const ItogType e = CountSkladTransp(2, equipment, obo);
    EXPECT_EQ(e.Transp, money("20"));
    EXPECT_EQ(e.Sklad, Money());
    EXPECT_EQ(e.Summa, money("220"));

    // A group outside the surcharge rules, here 6, comes back unchanged.
    EXPECT_EQ(CountSkladTransp(6, row, koof), row);
}

TEST(ItogArithmetic, GroupsAddFieldByFieldAndSumIntoOneRow)
{
    ItogAllType a = AddSummaByClass(3, money("1"));
    a.at(1).Trud = 1.5;
    const ItogAllType b = AddSummaByClass(4, money("2"));
    // a holds Mat 1 in group 1 with Trud 1.5, and b holds Obo 2 in group 2; doubling their sum and
    // folding the groups gives Summa 2 × (1 + 2) = 6 and Trud 3.
    const ItogAllType sum = AddItogAll(a, b);
    EXPECT_EQ(sum.at(1).Mat, money("1"));
    EXPECT_EQ(sum.at(2).Obo, money("2"));
    const ItogType total = SumItogAll(AddItogAll(sum, sum));
    EXPECT_EQ(total.Summa, money("6"));
    EXPECT_EQ(total.Mat, money("2"));
    EXPECT_EQ(total.Obo, money("4"));
    EXPECT_DOUBLE_EQ(total.Trud, 3);
    ClearItogAll(a);
    EXPECT_EQ(a, ItogAllType{});
}
