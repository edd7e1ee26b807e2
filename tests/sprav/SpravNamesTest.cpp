/*
 * Looks up month and year names by key in a test working folder: an empty or blank key gives "-",
 * and the unknown month "13" gives empty text.
 */
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "sprav/SpravDataSets.h"
#include "store/DM.h"

#include <gtest/gtest.h>

TEST(SpravNames, YearsAndMonthsByKey)
{
    TempFolder dir;
    createTestWorkingFolder(dir.path());
    ScriptedInteraction ui;
    TfmDM dm(ui);
    ASSERT_TRUE(dm.ConnectIB(dir.path()));
    db::Connection &sprav = *dm.ibdbSprav();
    EXPECT_EQ(GetMonthName(sprav, ""), "-");
    EXPECT_EQ(GetMonthName(sprav, "3"), "МАРТ");
    EXPECT_EQ(GetMonthName(sprav, "13"), "");
    EXPECT_EQ(GetYearName(sprav, "1"), "2006");
    EXPECT_EQ(GetYearName(sprav, " "), "-");
}
