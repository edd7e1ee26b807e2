/*
 * Tests ParseSmeta on sheets built in memory. The sheet helper writes the given rows below
 * SmetaHeadingRows rows of heading. shape prints which items and resources the parser recognised
 * from the numbers in column A. Parameterised suites cover how item numbers such as 2 and resource
 * numbers such as 1.1 are accepted, passed over or refused; the forms of numbers read under a
 * decimal comma; and the errors that name a sheet row. Single tests cover the fields of both
 * layouts and the prepared layout's totals rows.
 */
#include "ScopedRegionalFormat.h"
#include "estimates/SmetaParser.h"

#include <gtest/gtest.h>

namespace {

using workbook::SheetGrid;

// A sheet with the printed heading and then the given rows, cells from column A.
SheetGrid sheet(const std::vector<QStringList> &rows, int columns = 10)
{
    // Data row r lies at grid row SmetaHeadingRows + r; the parser reports the first data row as
    // sheet row 13.
    SheetGrid grid(SmetaHeadingRows + int(rows.size()), columns);
    grid.setCell(4, 0, "1"); // a heading that reads like an item number is never seen
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCell(SmetaHeadingRows + int(r), c, rows[r][c]);
    return grid;
}

// The recognised numbering: "1:1,2 2:1" is item 1 with resources 1 and 2, item 2 with resource 1.
QString shape(const ParsedSmeta &s)
{
    QStringList items;
    for (const LoadItemRec &item : s.items) {
        QStringList res;
        for (const LoadResRec &r : item.resources)
            res << QString::number(r.NUM);
        // An item with no resources prints as "2:".
        items << QString::number(item.NUM) + u':' + res.join(u',');
    }
    return items.join(u' ');
}

// A named row numbering and the shape it must produce.
struct NumberingCase
{
    const char *name;
    QStringList numbers;
    const char *shape;
};

class SmetaNumbering : public testing::TestWithParam<NumberingCase>
{
};

} // namespace

TEST_P(SmetaNumbering, RecognisesItemsAndResourcesByTheirNumbers)
{
    std::vector<QStringList> rows;
    for (const QString &n : GetParam().numbers)
        rows.push_back({n, "КОД" + n, "РАБОТА " + n, "М3", "1", "2", "3", "4"});
    EXPECT_EQ(shape(ParseSmeta(sheet(rows), SmetaLayout::Plain)), GetParam().shape);
}

// After 1.1, only 1.2 or item 2 is taken, so 1.3 and 1.4 are passed over. An item number ahead of
// its turn is skipped while item 1 is awaited, and text and blank rows are ignored. 1.5 where an
// item is awaited counts as item 1. A resource numbered for another item, such as 5.2, counts as
// the next resource of the current one. Blanks in numbers are dropped, and without an item 1
// nothing is read.
INSTANTIATE_TEST_SUITE_P(
    Parser, SmetaNumbering,
    testing::Values(
        NumberingCase{"ItemsWithResources", {"1", "1.1", "1.2", "2", "2.1"}, "1:1,2 2:1"},
        NumberingCase{"ResourceOutOfSequenceEndsTheIntake", {"1", "1.1", "1.3", "1.4", "2"}, "1:1 2:"},
        NumberingCase{"ItemBeforeItsTurnIsPassedOver", {"2", "1", "1.1"}, "1:1"},
        NumberingCase{"HeadingsAndSubtotalsBetweenItems", {"", "Раздел 1", "1", "1.1", "Итого", "", "2"}, "1:1 2:"},
        NumberingCase{"ResourceNumberInItemModeIsTheItem", {"1.5", "1.1", "2"}, "1:1 2:"},
        NumberingCase{"OtherItemsResourcesCountForTheCurrentItem", {"1", "1.1", "5.2", "3.3", "2"}, "1:1,2,3 2:"},
        NumberingCase{"BlanksAroundNumbers", {" 1 ", "1. 1", " 2"}, "1:1 2:"},
        NumberingCase{"NothingWithoutAnItemOne", {"x", "0", "3", "3.1"}, ""}),
    [](const testing::TestParamInfo<NumberingCase> &info) { return std::string(info.param.name); });

TEST(Parser, ReadsThePlainLayoutInUpperCase)
{
    ScopedRegionalFormat comma(u',');
    // Plain columns from A: number, code, name, unit, quantity or norm, consumption, price,
    // amount.
    const ParsedSmeta s = ParseSmeta(
        sheet({{"1", "е1-1#замечание", "разработка грунта", "м3", "12,5", "", "100,25", "1253,13"},
               {"1.1", "21950\nвторая строка", "затраты труда", "чел.-ч", "0,5", "6,25", "10", "62,5"},
               {"2", "  С101  \r\nx", "бетон", "м3", "abc", "", "нет", ""}}),
        SmetaLayout::Plain);
    ASSERT_EQ(s.items.size(), 2u);
    const LoadItemRec &a = s.items[0];
    EXPECT_EQ(a.KODE, "Е1-1");
    EXPECT_EQ(a.NAME, "РАЗРАБОТКА ГРУНТА");
    EXPECT_EQ(a.KODI, "М3");
    EXPECT_EQ(a.KOL, 12.5);
    // Money counts in ten-thousandths: 100,25 is 1002500 units and 1253,13 is 12531300.
    EXPECT_EQ(a.PRICE, Money::fromUnits(1002500));
    EXPECT_EQ(a.SUMMA, Money::fromUnits(12531300));
    EXPECT_TRUE(a.TIP.isEmpty());
    EXPECT_TRUE(a.KODV.isEmpty());
    EXPECT_EQ(a.sheetRow, 13);
    ASSERT_EQ(a.resources.size(), 1u);
    const LoadResRec &r = a.resources[0];
    EXPECT_EQ(r.KODR, "21950"); // padded when stored, not here
    EXPECT_EQ(r.NAME, "ЗАТРАТЫ ТРУДА");
    EXPECT_EQ(r.NORMAR, 0.5);
    EXPECT_EQ(r.RASHOD, 6.25);
    EXPECT_EQ(r.PRICE, Money::fromUnits(100000));
    EXPECT_EQ(r.SUMMA, Money::fromUnits(625000));

    // A quantity or price that is no number is 0 for an item.
    EXPECT_EQ(s.items[1].KODE, "С101");
    // An item's unreadable quantity or price becomes zero, whereas a resource's norm that is no
    // number stops the parse.
    EXPECT_EQ(s.items[1].KOL, 0);
    EXPECT_EQ(s.items[1].PRICE, Money());
    EXPECT_EQ(s.resourceCount, 1);
}

TEST(Parser, ReadsThePreparedLayoutAndItsTotals)
{
    ScopedRegionalFormat comma(u',');
    // Prepared columns from A: number, code, type, class, name, unit, quantity or norm,
    // consumption, price, amount. A totals row has its keyword in D and its value in J, and the
    // keyword may start with i_ or v_.
    const ParsedSmeta s = ParseSmeta(
        sheet({{"", "", "", "i_zp", "", "", "", "", "", "1,5"},
               {"1", "Е6-1", "e", "5", "бетонирование", "м3", "2", "", "10", "20"},
               {"1.1", "1234", "m", "7", "цемент", "т", "0,1", "0,2", "50", "10"},
               {"", "", "", "v_summa", "", "", "", "", "", "1000"},
               {"", "", "", "V_ZP", "", "", "", "", "", "250,5"},
               {"", "", "", "I_NEIZVESTNO", "", "", "", "", "", "7"},
               {"", "", "", "V_TRUD", "", "", "", "", "", "12,75"}}),
        SmetaLayout::Prepared);
    ASSERT_EQ(s.items.size(), 1u);
    // The type is capitalised here, while the class stays unpadded until it is stored.
    EXPECT_EQ(s.items[0].TIP, "E");
    EXPECT_EQ(s.items[0].KODV, "5");
    EXPECT_EQ(s.items[0].NAME, "БЕТОНИРОВАНИЕ");
    EXPECT_EQ(s.items[0].KOL, 2);
    ASSERT_EQ(s.items[0].resources.size(), 1u);
    EXPECT_EQ(s.items[0].resources[0].TIP, "M");
    EXPECT_EQ(s.items[0].resources[0].KODV, "7");
    EXPECT_EQ(s.items[0].resources[0].RASHOD, 0.2);
    EXPECT_EQ(s.itog.SUMMA, "1000"); // keyword in small letters
    EXPECT_EQ(s.itog.ZP, "250,5");   // a later row overwrites an earlier one
    EXPECT_EQ(s.itog.TRUD, "12,75");
    // A keyword with no matching total is passed over, and totals that are not given stay empty.
    EXPECT_TRUE(s.itog.MAT.isEmpty());
}

// A cell's text, the number it must parse to, and the same value in money units of one
// ten-thousandth.
struct NumberCase
{
    const char *text;
    double number;
    int64_t moneyUnits;
};

class SmetaNumbers : public testing::TestWithParam<NumberCase>
{
};

// A resource's norm, consumption, price and amount as the sheet reader writes them.
TEST_P(SmetaNumbers, ResourceNumbersInEveryFormTheSheetReaderWrites)
{
    ScopedRegionalFormat comma(u',');
    const QString t = QString::fromUtf8(GetParam().text);
    // The same text fills the item's quantity, price and amount and every number of its resource.
    const ParsedSmeta s = ParseSmeta(sheet({{"1", "Е1", "РАБОТА", "М3", t, "", t, t}, {"1.1", "1", "ТРУД", "Ч", t, t, t, t}}),
                                     SmetaLayout::Plain);
    ASSERT_EQ(s.resourceCount, 1);
    const LoadResRec &r = s.items[0].resources[0];
    EXPECT_DOUBLE_EQ(r.NORMAR, GetParam().number);
    EXPECT_DOUBLE_EQ(r.RASHOD, GetParam().number);
    EXPECT_EQ(r.PRICE, Money::fromUnits(GetParam().moneyUnits));
    EXPECT_EQ(r.SUMMA, Money::fromUnits(GetParam().moneyUnits));
    EXPECT_DOUBLE_EQ(s.items[0].KOL, GetParam().number);
    EXPECT_EQ(s.items[0].PRICE, Money::fromUnits(GetParam().moneyUnits));
}

// 5E-5 is half a unit and rounds to 1, 1,5e-7 is far below half a unit and gives 0, and 2E+3 is
// 2000, or 20000000 units.
INSTANTIATE_TEST_SUITE_P(Parser, SmetaNumbers,
                         testing::Values(NumberCase{"12,5", 12.5, 125000}, NumberCase{"-0,25", -0.25, -2500},
                                         NumberCase{"5E-5", 5e-5, 1}, NumberCase{"1,5e-7", 1.5e-7, 0},
                                         NumberCase{"2E+3", 2000, 20000000}));

TEST(Parser, PlainLayoutHasNoTotalsRows)
{
    // A totals keyword in a plain sheet yields neither a total nor an item.
    const ParsedSmeta s = ParseSmeta(sheet({{"", "", "", "V_SUMMA", "", "", "", "1000"}}), SmetaLayout::Plain);
    EXPECT_TRUE(s.itog.SUMMA.isEmpty());
    EXPECT_TRUE(s.items.empty());
}

// Rows that must fail, the sheet row the error must name, and the exact message.
struct FailureCase
{
    const char *name;
    std::vector<QStringList> rows;
    int sheetRow;
    const char *message;
};

class SmetaParseFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(SmetaParseFailure, StopsWithAMessageNamingTheRow)
{
    ScopedRegionalFormat comma(u',');
    try {
        ParseSmeta(sheet(GetParam().rows), SmetaLayout::Plain);
        FAIL() << "no error";
    } catch (const SmetaParseError &e) {
        EXPECT_EQ(e.sheetRow(), GetParam().sheetRow);
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
    }
}

// A norm of abc fails on the resource row, with its text in capitals in the message. A price
// written with a dot under a decimal comma fails even on an out-of-sequence resource row, which is
// still checked. 1,1 in place of 1.1 and a jump from item 1 to item 3 break the numbering. An item
// number with a comma is not an integer.
INSTANTIATE_TEST_SUITE_P(
    Parser, SmetaParseFailure,
    testing::Values(
        FailureCase{"NormThatIsNoNumber",
                    {{"1", "Е1", "РАБОТА", "М3", "abc"}, {"1.1", "1", "ТРУД", "Ч", "abc"}},
                    14,
                    "Строка листа 14, столбец E (норма): \"ABC\" не число."},
        FailureCase{"PriceOfAResourceOutOfSequenceStillCounts",
                    {{"1", "Е1"}, {"1.1", "1"}, {"1.3", "2", "", "", "", "", "1.5"}},
                    15,
                    "Строка листа 15, столбец G (цена): \"1.5\" не число."},
        FailureCase{"ResourceNumberWrittenAsANumericCell",
                    {{"1", "Е1"}, {"1,1", "1"}},
                    14,
                    "Строка листа 14: номер \"1,1\" нарушает нумерацию: ожидался ресурс позиции 1 или позиция 2."},
        FailureCase{"GapInTheItemNumbers",
                    {{"1", "Е1"}, {"1.1", "1"}, {"3", "Е3"}},
                    15,
                    "Строка листа 15: номер \"3\" нарушает нумерацию: ожидался ресурс позиции 1 или позиция 2."},
        FailureCase{"ItemNumberWithAComma",
                    {{"1,5", "Е1"}},
                    13,
                    "Строка листа 13: номер позиции \"1,5\" не целое число."}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });
