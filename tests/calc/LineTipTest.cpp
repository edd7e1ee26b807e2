/*
 * Checks the line-type letters against their grid colour, section flag and heading flag, and
 * checks the total-type names by their number.
 */
#include "calc/LineTip.h"

#include <gtest/gtest.h>

TEST(LineTip, LettersGiveTheirColoursAndHeadings)
{
    struct Case
    {
        const char *tip;
        TipColour colour;
        bool razdel;
        bool heading;
    };
    // A trailing space leaves "Z" unchanged, while lower-case "z", "A" and the empty text all get
    // the default colour and neither flag.
    const Case cases[] = {
        {"Z", TipColour::Blue, true, true},       {"G", TipColour::Blue, false, true},
        {"E", TipColour::Green, false, false},    {"F", TipColour::Green, false, false},
        {"N", TipColour::Green, false, false},    {"M", TipColour::Red, false, false},
        {"O", TipColour::Red, false, false},      {"P", TipColour::Red, false, false},
        {"X", TipColour::Red, false, false},      {"A", TipColour::Default, false, false},
        {"", TipColour::Default, false, false},   {"z", TipColour::Default, false, false},
        {"Z ", TipColour::Blue, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TipToColour(QLatin1String(c.tip)), c.colour) << c.tip;
        EXPECT_EQ(IsRazdelTip(QLatin1String(c.tip)), c.razdel) << c.tip;
        EXPECT_EQ(IsHeadingTip(QLatin1String(c.tip)), c.heading) << c.tip;
    }
}

TEST(LineTip, TotalTypesAreNamed)
{
    EXPECT_EQ(ItogName(1), "СТРОИТЕЛЬНО-МОНТАЖНЫЕ РАБОТЫ");
    EXPECT_EQ(ItogName(2), "ОБОРУДОВАНИЕ");
    // Only types 1 and 2 have names; 3, 4, 5 and 0 each give a dash.
    for (int tip : {3, 4, 5, 0})
        EXPECT_EQ(ItogName(tip), "-") << tip;
}
