/*
 * Checks how RegionalFormat gets its settings and formats values. A format built from an ini file
 * takes its decimal separator and short date format from the CONFIG section and otherwise matches
 * RegionalFormat::fromSystem. The tests cover parsing and printing of numbers and dates in that
 * format, and amounts shown with two or more decimals and grouped digits. A last test checks the
 * short date format of the C locale, and only runs when the machine's locale is C.
 */
#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "common/RegionalSettings.h"
#include "TempFolder.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(RegionalSettings, SettingsFileOverridesTheSystemFormat)
{
    TempFolder dir;
    IniFile ini(dir.file("kamdor.ini"));
    const RegionalFormat system = RegionalFormat::fromSystem();
    // With neither key written yet, regionalFormatFrom must give the same separator and short date
    // format as the system.
    const RegionalFormat unset = regionalFormatFrom(ini);
    EXPECT_EQ(unset.decimalSeparator(), system.decimalSeparator());
    EXPECT_EQ(unset.shortDateFormat(), system.shortDateFormat());

    ini.writeString("CONFIG", "DECIMAL_SEPARATOR", ",");
    ini.writeString("CONFIG", "DATE_FORMAT", "dd.MM.yyyy");
    const RegionalFormat set = regionalFormatFrom(ini);
    EXPECT_EQ(set.decimalSeparator(), u',');
    EXPECT_EQ(set.dateToText(QDate(2024, 3, 1)), "01.03.2024");
    EXPECT_EQ(set.numberToText(1.5), "1,5");
    bool ok = false;
    // textToNumber reports success through ok. Once ',' is set, "2,25" parses but "2.25" fails, so
    // a point is not taken as a second decimal separator.
    EXPECT_DOUBLE_EQ(set.textToNumber("2,25", &ok), 2.25);
    EXPECT_TRUE(ok);
    set.textToNumber("2.25", &ok);
    EXPECT_FALSE(ok);

    // The file is written again, so the bad value replaces the ',' written above.
    ini.writeString("CONFIG", "DECIMAL_SEPARATOR", "ab"); // not one character: the system's
    EXPECT_EQ(regionalFormatFrom(ini).decimalSeparator(), system.decimalSeparator());
}

TEST(RegionalFormat, AmountsShowTwoDecimalsWithTheirDigitsGrouped)
{
    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        RegionalFormat format;
        Decimal amount;
        QString shown;
    };
    // Each amount is a Decimal of unscaled digits and a scale: {-5, 1} is -0.5, padded to "-0,50".
    // {150500, 4} is 15.0500, whose zero decimals past the second are dropped to give "15,05".
    // {-80, 4} is -0.0080, shown as "-0,008". The last case has no group separator argument and
    // shows ',' beside a '.' decimal.
    const Case cases[] = {
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {322463027085, 2}, "3" + nbsp + "224" + nbsp + "630" + nbsp + "270,85"},
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {-100000, 2}, "-1" + nbsp + "000,00"},
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {-5, 1}, "-0,50"},
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {99999, 2}, "999,99"},
        // The digits past the second decimal are shown where the amount has them.
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {2390656334408, 4}, "239" + nbsp + "065" + nbsp + "633,4408"},
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {150500, 4}, "15,05"},
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(0x00A0)), {-80, 4}, "-0,008"},
        {RegionalFormat(u'.', "dd.MM.yyyy", QChar(u',')), {123450, 2}, "1,234.50"},
        // A group separator that is the decimal one gives way.
        {RegionalFormat(u',', "dd.MM.yyyy", QChar(u',')), {123450, 2}, "1" + nbsp + "234,50"},
        {RegionalFormat(u'.', "dd.MM.yyyy"), {1234567, 0}, "1,234,567.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.format.amountToText(c.amount), c.shown) << c.shown.toStdString();
}

// Forms printed on a machine without a locale (C) show no English month names.
TEST(RegionalFormat, TheCLocalesShortDateIsDayMonthYearDigits)
{
    // fromSystem's date format depends on the machine's locale, so the expectation below only
    // holds under C.
    if (QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "the system locale is not C";
    EXPECT_EQ(RegionalFormat::fromSystem().dateToText(QDate(2026, 12, 14)), "14.12.2026");
}
