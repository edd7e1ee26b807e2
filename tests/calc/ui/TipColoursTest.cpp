/*
 * Checks that line-type letters map to blue, green and red grid colours, and that an empty type
 * gives an invalid colour.
 */
#include "calc/ui/TipColours.h"

#include <gtest/gtest.h>

TEST(TipColours, LineTypesUseTheStandardGridColours)
{
    EXPECT_EQ(TipQColor("Z"), QColor(0, 0, 255));
    EXPECT_EQ(TipQColor("E"), QColor(0, 128, 0));
    EXPECT_EQ(TipQColor("X"), QColor(255, 0, 0));
    EXPECT_FALSE(TipQColor("").isValid());
}
