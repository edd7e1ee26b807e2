/*
 * Table-driven checks of the text helpers: field splitting, trimming of blanks, repetition, zero
 * padding, repeated replacement, character replacement, and tests of whether a text is a number or
 * only digits. Each table row is traced by its input, so a failure names the case that broke.
 */
#include "common/text/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

// n is the 1-based field number. Each character in delimiters ends a field on its own.
struct FieldCase
{
    QString text;
    int n;
    QString delimiters;
    QString expected;
};

struct ReplaceCase
{
    QString text;
    QString searched;
    QString replacement;
    QString expected;
};

} // namespace

TEST(TextRoutines, GetFieldCountsEveryDelimiterAndTrims)
{
    // Adjacent delimiters make an empty field, a field number past the end or 0 gives "", and the
    // field is trimmed of spaces and tabs, so " y\t" yields "y".
    const FieldCase cases[] = {
        {"a;b;c", 2, ";", "b"},
        {"a;;c", 2, ";", ""},
        {"a;;c", 3, ";", "c"},
        {"a;b", 3, ";", ""},
        {"a;b;", 3, ";", ""},
        {"a,b;c", 3, ",;", "c"},
        {" x ; y\t", 2, ";", "y"},
        {"abc", 1, ";", "abc"},
        {"", 1, ";", ""},
        {"a;b", 0, ";", ""},
        {"Смета|Объект №1", 2, "|", "Объект №1"},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.text + " #" + QString::number(c.n)));
        EXPECT_EQ(GetField(c.text, c.n, c.delimiters), c.expected);
    }
}

TEST(TextRoutines, TrimBlanksRemoveOnlySpaces)
{
    EXPECT_EQ(TrimBlanksLeft("  a b  "), "a b  ");
    EXPECT_EQ(TrimBlanksRight("  a b  "), "  a b");
    // A tab is not a blank here, so it stays along with the spaces after it.
    EXPECT_EQ(TrimBlanksLeft("\t a"), "\t a");
    EXPECT_EQ(TrimBlanksRight("a \t"), "a \t");
    EXPECT_EQ(TrimBlanksLeft("   "), "");
    EXPECT_EQ(TrimBlanksRight("   "), "");
}

TEST(TextRoutines, RepeatAndPadZero)
{
    EXPECT_EQ(RepeatStr("ab", 3), "ababab");
    EXPECT_EQ(RepeatStr("ab", 0), "");
    EXPECT_EQ(RepeatStr("ab", -2), "");
    // PadZero trims spaces, left-pads with zeros to the width, and keeps the rightmost width
    // characters of a longer text, so "1234567" becomes "234567".
    EXPECT_EQ(PadZero("12", 6), "000012");
    EXPECT_EQ(PadZero(" 12 ", 6), "000012");
    EXPECT_EQ(PadZero("1234567", 6), "234567");
    EXPECT_EQ(PadZero("", 3), "000");
    EXPECT_EQ(PadZero("5", 0), "");
}

TEST(TextRoutines, ReplaceAllStrRepeatsUntilNoneIsLeftAndAlwaysEnds)
{
    // Passes repeat until no occurrence is left, so "aaab" with ab to b becomes "aab", then "ab",
    // then "b". When the replacement holds the searched text, or repeating would grow forever, one
    // pass is kept. An empty searched text leaves the input unchanged.
    const ReplaceCase cases[] = {
        {"a    b", "  ", " ", "a b"},     // runs collapse
        {"aaab", "ab", "b", "b"},         // each replacement makes a new occurrence
        {"aab", "ab", "ba", "baa"},
        {"a.b.c", ".", ",", "a,b,c"},
        {"abc", "b", "", "ac"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
        {"it's", "'", "''", "it''s"},      // holds the searched text: once each
        {"abb", "ab", "xxa", "xxxxa"},    // longer, and repeating ends
        {"aaba", "aba", "baab", "abaab"}, // longer: repeating would never end
        {"a b", " ", "  ", "a  b"},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.text + " / " + c.searched + " / " + c.replacement));
        EXPECT_EQ(ReplaceAllStr(c.text, c.searched, c.replacement), c.expected);
    }
}

TEST(TextRoutines, ReplaceCharsAndDigitTests)
{
    EXPECT_EQ(ReplaceChars("a-b/c-", "-/", u'.'), "a.b.c.");
    EXPECT_EQ(ReplaceChars("abc", "", u'.'), "abc");

    // Only non-empty texts made solely of digits and commas pass, so ",," counts as a number and a
    // point, sign or space does not.
    const std::pair<QString, bool> numberTexts[] = {
        {"12,5", true}, {"007", true}, {",,", true}, {"", false}, {"12.5", false}, {"-1", false}, {"1 2", false},
    };
    for (const auto &[text, expected] : numberTexts)
        EXPECT_EQ(IsNumberText(text), expected) << qPrintable(text);

    // Only the ASCII digits 0 to 9 count; the digits of another script are rejected.
    const std::pair<QString, bool> digitTexts[] = {
        {"0123", true}, {"", false}, {"12,5", false}, {"+1", false}, {QString::fromUtf8("١٢"), false},
    };
    for (const auto &[text, expected] : digitTexts)
        EXPECT_EQ(IsDigitsText(text), expected) << qPrintable(text);
}
