/*
 * Tests CheckFormula, which turns loaded estimate rows into check rows, and ReadLoadRows, which
 * reads a sheet grid into such rows. Each test builds LoadRow values with the row helper, or fills
 * a SheetGrid. It runs the function against a ScriptedInteraction that records messages and
 * progress, then compares the result field by field. The fixture holds a ScopedRegionalFormat
 * built with a comma, and under it amount texts such as "2,5" are read as decimals.
 */
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "checker/CheckFormula.h"
#include "checker/SheetRows.h"
#include "common/AppError.h"
#include "common/workbook/SheetGrid.h"

#include <gtest/gtest.h>

namespace verdix {

namespace {

// Builds a LoadRow with only the fields the checks read. NAME is derived from the number, so "3"
// gives "Работа 3", and the unit is fixed. The default code is a rate code, which is what most
// rows here need.
LoadRow row(const QString &num, const QString &kode = QStringLiteral("Е1-1-1"), const QString &normaR = {},
            const QString &rashod = {}, const QString &price = {}, const QString &summa = {})
{
    LoadRow r;
    r.NUM = num;
    r.KODE = kode;
    r.NAME = QStringLiteral("Работа ") + num;
    r.GAUGE = QStringLiteral("м3");
    r.NORMA_R = normaR;
    r.RASHOD = rashod;
    r.PRICE = price;
    r.SUMMA = summa;
    return r;
}

// Parses a Latin-1 amount text and takes its value directly; the callers pass only texts that
// parse.
Money money(const char *text)
{
    return Money::fromText(QString::fromLatin1(text)).value();
}

// Each test gets a fresh comma format and a fresh recording interaction, so ui.messages and the
// progress counters start empty.
class CheckFormulaTest : public ::testing::Test
{
protected:
    ScopedRegionalFormat comma{u','};
    ScriptedInteraction ui;
};

} // namespace

TEST_F(CheckFormulaTest, ClassifiesRowsAndEndsWhereTheNumbersGoBack)
{
    const LoadTable rows = {
        row(QStringLiteral("1"), QStringLiteral("2")), // the row of column numbers
        row(QStringLiteral("Раздел 1"), QString()),
        row(QStringLiteral("1")),
        row(QStringLiteral("2")),
        row(QStringLiteral("3"), QStringLiteral("C310-1-1")),
        row(QStringLiteral("3.1"), QStringLiteral("21950")),
        row(QStringLiteral("3.а")),                    // second part not digits: a rate numbered 3
        row(QStringLiteral(" .1")),                    // no number before the point
        row(QStringLiteral("1")),                      // numbers go back: the estimate ends
        row(QStringLiteral("4")),
    };
    // The false argument leaves amounts at hundredths; the next test also runs the same rows with
    // true.
    const CheckMathTable lines = CheckFormula(rows, false, ui);
    // Ten input rows give five check rows. The column-number row, the section row with its empty
    // code and " .1" are not returned, and neither is anything from the row where the numbering
    // goes back.
    ASSERT_EQ(lines.size(), 5u);
    QStringList seen;
    for (const CheckMathRow &l : lines)
        seen << l.NUM + u':' + l.TIP + u':' + QString::number(l.KODV);
    // Each entry is NUM:TIP:KODV. For the rate codes, KODV agrees with what CodeClass returns in
    // CodesTest: 1 for the default code and 19 for the Latin C310 code. "3.1" is a part row with
    // TIP 2 and KODV 0, while "3.а" is taken as a rate with TIP 1.
    EXPECT_EQ(seen, QStringList({"1:1:1", "2:1:1", "3:1:19", "3.1:2:0", "3.а:1:1"}));
    EXPECT_TRUE(ui.messages.empty());
    // The progress maximum is sized by all ten input rows, including those skipped and those after
    // the end, not by the five lines kept.
    EXPECT_EQ(ui.progressMaximum, int(rows.size()));
}

TEST_F(CheckFormulaTest, RecomputesAmountsAndTheirDifference)
{
    const LoadTable rows = {
        row(QStringLiteral("5"), QStringLiteral("Е1-1-1"), QStringLiteral("2,5"), {}, QStringLiteral("100"),
            QStringLiteral("250")),
        row(QStringLiteral("6"), QStringLiteral("Е1-1-2"), QStringLiteral("0"), QStringLiteral("3"),
            QStringLiteral("10,5"), QStringLiteral("30")),
        row(QStringLiteral("6.1"), QStringLiteral("021950"), QStringLiteral("1,5"), QStringLiteral("4,5"),
            QStringLiteral("0,25"), QStringLiteral("1,13")),
        row(QStringLiteral("6.2"), QStringLiteral("021951"), {}, QStringLiteral("нет"), QStringLiteral("7"),
            QStringLiteral("14")),
    };
    const CheckMathTable lines = CheckFormula(rows, false, ui);
    ASSERT_EQ(lines.size(), 4u);
    // Row 5: 100 x 2,5 = 250 equals the printed 250, so the difference is a default Money.
    EXPECT_EQ(lines[0].SUMMA_CHECK, money("250"));
    EXPECT_EQ(lines[0].SUMMA_DIFFER, Money());
    // A rate without quantity is recomputed from its consumption.
    EXPECT_EQ(lines[1].SUMMA_CHECK, money("31,5"));
    // 30 printed minus 31,5 computed gives -1,5, so SUMMA_DIFFER is the printed amount minus the
    // recomputed one.
    EXPECT_EQ(lines[1].SUMMA_DIFFER, money("-1,5"));
    // 0,25 x 4,5 = 1,125: halves away from zero.
    EXPECT_EQ(lines[2].SUMMA_CHECK, money("1,13"));
    // NORMA_R is parsed to a double with the comma as the decimal point. The amount of this part
    // row comes from RASHOD 4,5, not from this 1,5.
    EXPECT_EQ(lines[2].NORMA_R, 1.5);
    // Text that is no number reads as 0: the whole printed amount is the difference.
    EXPECT_EQ(lines[3].SUMMA_CHECK, Money());
    EXPECT_EQ(lines[3].SUMMA_DIFFER, money("14"));

    // The same rows with rounding on give whole amounts.
    const CheckMathTable rounded = CheckFormula(rows, true, ui);
    EXPECT_EQ(rounded[1].SUMMA_CHECK, money("32")); // 31,5 to even
    // 1,125 is below the half, so whole rounding gives 1.
    EXPECT_EQ(rounded[2].SUMMA_CHECK, money("1"));
}

TEST_F(CheckFormulaTest, AmountBeyondMoneyNamesTheLine)
{
    // 100 x 1E300 cannot be held as Money. The error text names the row by its NUM, 7.
    const LoadTable rows = {row(QStringLiteral("7"), QStringLiteral("Е1-1-1"), QStringLiteral("1E300"), {},
                                QStringLiteral("100"), QStringLiteral("1"))};
    try {
        CheckFormula(rows, false, ui);
        // Reached only if CheckFormula returned normally; the test requires an AppError.
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Строка № 7: цена, умноженная на количество, выходит за пределы сумм."));
    }
}

TEST_F(CheckFormulaTest, SheetRowsSkipTheFirstAndPutQuantitiesInNumberForm)
{
    // Three rows by nine columns. Row 0 is a header and is dropped, so two LoadRows come back.
    workbook::SheetGrid grid(3, 9);
    grid.setCell(0, 0, QStringLiteral("№"));
    grid.setCell(1, 0, QStringLiteral("1"));
    grid.setCell(1, 1, QStringLiteral("Е1-1-1"));
    grid.setCell(1, 4, QStringLiteral("2,50"));
    grid.setCell(1, 5, QStringLiteral("0,0000001"));
    grid.setCell(1, 6, QStringLiteral("100"));
    grid.setCell(1, 7, QStringLiteral("250"));
    // Column index 8 holds text, but nothing read back from it is checked.
    grid.setCell(1, 8, QStringLiteral("лишняя колонка"));
    grid.setCell(2, 4, QStringLiteral("прим."));
    const LoadTable rows = ReadLoadRows(grid, ui);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].NUM, QStringLiteral("1"));
    // Column 4 goes into NORMA_R with trailing zeros trimmed: "2,50" becomes "2,5".
    EXPECT_EQ(rows[0].NORMA_R, QStringLiteral("2,5"));
    // Column 5 is written with six decimals, so 0,0000001 becomes "0,000000".
    EXPECT_EQ(rows[0].RASHOD, QStringLiteral("0,000000"));
    EXPECT_EQ(rows[0].PRICE, QStringLiteral("100"));
    EXPECT_EQ(rows[0].SUMMA, QStringLiteral("250"));
    // Text that is no number in the quantity column is kept as it stands.
    EXPECT_EQ(rows[1].NORMA_R, QStringLiteral("прим."));
    // One progress step for each row read, with the header left out.
    EXPECT_EQ(ui.progressSteps, 2);
}

} // namespace verdix
