/*
 * Checks the text form of the coefficient record: sixteen Key=value lines ending in CRLF in a
 * fixed order are composed, parsed back by position, and a field is found by its key. Each test
 * sets a decimal comma through ScopedRegionalFormat, and both directions go by that format.
 */
#include "calc/KoofText.h"

#include "ScopedRegionalFormat.h"

#include <gtest/gtest.h>

TEST(KoofText, DefaultRecordGivesSixteenZeroLinesInTheFixedOrder)
{
    ScopedRegionalFormat comma(u',');
    const QString text = ComposeKoof({});
    EXPECT_EQ(text, "SkladMetal=0\r\nSkladObo=0\r\nSkladMat=0\r\nTranspMat=0\r\nTranspObo=0\r\nzPPH=0\r\nzPZP=0\r\n"
                    "zInsurance=0\r\nzRisk=0\r\nzNDS=0\r\nzPZZ=0\r\nSkladImport=0\r\nSkladKabel=0\r\n"
                    "TranspImport=0\r\nTranspMetal=0\r\nTranspKabel=0\r\n");
}

TEST(KoofText, ComposedTextParsesBackToTheSameRecord)
{
    ScopedRegionalFormat comma(u',');
    IDataType koof;
    double value = 0.5;
    // Each field gets a different value (0.5, 1.75, 3.0 and so on), so any swapped position would
    // break the round trip.
    for (const QString &key : KoofKeys()) {
        *KoofField(koof, key) = value;
        value += 1.25;
    }
    koof.SkladMat = 2.5;
    const QString text = ComposeKoof(koof);
    EXPECT_TRUE(text.contains("\r\nSkladMat=2,5\r\n"));
    EXPECT_EQ(ParseKoof(text), koof);
    EXPECT_EQ(KoofField(koof, "Unknown"), nullptr);
}

TEST(KoofText, ValuesAreTakenByPositionNotByKey)
{
    ScopedRegionalFormat comma(u',');
    // Position 1 is SkladMetal and position 3 SkladMat, whatever the lines say.
    const IDataType koof = ParseKoof("SkladMat=7\r\nzNDS=1,5=9\r\nSkladMetal= 3 \r\n");
    EXPECT_EQ(koof.SkladMetal, 7);
    EXPECT_EQ(koof.SkladObo, 1.5);
    EXPECT_EQ(koof.SkladMat, 3);
    EXPECT_EQ(koof.zNDS, 0);
}

TEST(KoofText, ShortOrDamagedTextGivesZeros)
{
    ScopedRegionalFormat comma(u',');
    struct Case
    {
        const char *text;
        double IDataType::*field;
        double expected;
    };
    // A bad value zeroes only its own field, so TranspObo keeps 5 though zPPH=abc fails; a dot
    // decimal under the comma format, a line without '=' and blank lines give 0, while bare LF
    // endings are accepted.
    const Case cases[] = {
        {"", &IDataType::SkladMetal, 0},
        {"SkladMetal=1\r\nSkladObo=2\r\nSkladMat=3\r\nTranspMat=4\r\nTranspObo=5\r\nzPPH=abc\r\n", &IDataType::zPPH, 0},
        {"SkladMetal=1\r\nSkladObo=2\r\nSkladMat=3\r\nTranspMat=4\r\nTranspObo=5\r\nzPPH=abc\r\n", &IDataType::TranspObo, 5},
        {"SkladMetal=1.5\r\n", &IDataType::SkladMetal, 0},
        {"SkladMetal\r\n", &IDataType::SkladMetal, 0},
        {"SkladMetal=4\nSkladObo=6\n", &IDataType::SkladObo, 6},
        {"\r\n\r\n\r\n", &IDataType::SkladMat, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseKoof(QString::fromLatin1(c.text)).*c.field, c.expected) << c.text;

    // Two lines past the sixteenth reach no field.
    QString longer = ComposeKoof({});
    longer += "Extra=5\r\nMore=6\r\n";
    EXPECT_EQ(ParseKoof(longer), IDataType{});
}
