/*
 * Checks the workbook cell-text helpers. They decide whether a number-format code or a built-in
 * format id shows a date, and print serial dates and plain numbers. Printing follows the regional
 * settings installed by ScopedRegionalFormat for the test's scope.
 */
#include "ScopedRegionalFormat.h"
#include "common/workbook/CellText.h"

#include <gtest/gtest.h>

using namespace workbook;

TEST(CellText, DateFormatsAreToldFromNumberFormats)
{
    // Bracketed locale and colour sections and quoted text do not make a date. That is why
    // "\"day\"0" and "0.0;\"dd\"" are false, while elapsed "[h]" and time-only codes are true.
    const struct { const char16_t *code; bool date; } cases[] = {
        {u"dd.mm.yyyy", true}, {u"DD.MM.YYYY", true}, {u"[$-419]d mmmm yyyy;@", true}, {u"h:mm", true},
        {u"[h]:mm:ss", true}, {u"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", true}, {u"mm:ss.0", true},
        {u"General", false}, {u"0.00", false}, {u"#,##0.00\"р.\"", false}, {u"# ##0,00 [$сум-843]", false},
        {u"[Red]0.00;-0.00", false}, {u"0.00E+00", false}, {u"\"day\"0", false}, {u"@", false},
        {u"0_)", false}, {u"#,##0.00 _d", false}, {u"0.0;\"dd\"", false}, {u"*-0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isDateFormatCode(QStringView(c.code)), c.date) << QString::fromUtf16(c.code).toStdString();
    // Built-in ids 14 and 22 are dates; 4 and 49 are not.
    EXPECT_TRUE(isBuiltInDateFormat(14));
    EXPECT_TRUE(isBuiltInDateFormat(22));
    EXPECT_FALSE(isBuiltInDateFormat(4));
    EXPECT_FALSE(isBuiltInDateFormat(49));
}

TEST(CellText, SerialDatesAsTheRegionalSettingsWriteThem)
{
    // A comma decimal separator and a day.month.year short date.
    ScopedRegionalFormat format(u',', QStringLiteral("dd.MM.yyyy"));
    const struct { double serial; bool date1904; const char *text; } cases[] = {
        {45366, false, "15.03.2024"},
        {45366.5, false, "15.03.2024 12:00:00"},
        {45366.999999999, false, "16.03.2024"}, // rounds to the next midnight
        {0.25, false, "6:00:00"},
        {1, false, "01.01.1900"},
        {59, false, "28.02.1900"},
        {61, false, "01.03.1900"}, // past Excel's 29 February 1900
        {0, true, "01.01.1904"},
        {1462, true, "02.01.1908"},
        {-1, false, "-1"},
        {3e6, false, "3000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(serialDateText(c.serial, c.date1904), QString::fromUtf8(c.text)) << c.serial;
}

TEST(CellText, NumbersWithTheRegionalSeparatorAndNoGrouping)
{
    ScopedRegionalFormat format(u',');
    EXPECT_EQ(numberText(1.5), "1,5");
    // No digit grouping is put into large numbers.
    EXPECT_EQ(numberText(1234567.891), "1234567,891");
    EXPECT_EQ(numberText(0.1 + 0.2), "0,3"); // fifteen digits, as Excel hands a value over
    EXPECT_EQ(numberText(-2), "-2");
}
