#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "common/RegionalSettings.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(RegionalSettings, SettingsFileOverridesTheSystemFormat)
{
    TempFolder dir;
    IniFile ini(dir.file("kamdor.ini"));
    const RegionalFormat system = RegionalFormat::fromSystem();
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
    EXPECT_DOUBLE_EQ(set.textToNumber("2,25", &ok), 2.25);
    EXPECT_TRUE(ok);
    set.textToNumber("2.25", &ok);
    EXPECT_FALSE(ok);

    ini.writeString("CONFIG", "DECIMAL_SEPARATOR", "ab"); // not one character: the system's
    EXPECT_EQ(regionalFormatFrom(ini).decimalSeparator(), system.decimalSeparator());
}
