/*
 * Checks two HTML encoders and a Windows-1251 codec. CodeAllToHtml writes every character as a
 * decimal reference, while CodeCyrToHtml changes only certain Latin-1 code points and keeps other
 * text and tags. The codec encodes to the code page, writing a reference for any character it
 * lacks, and decodes templates by their byte order mark.
 */
#include "reports/HtmlCodes.h"
#include "reports/Windows1251.h"

#include <gtest/gtest.h>

TEST(HtmlCodes, CodeAllToHtmlWritesEveryCharacterAsAReference)
{
    EXPECT_EQ(CodeAllToHtml(QStringLiteral("Ф5")), QStringLiteral("&#1060;&#53;"));
    EXPECT_EQ(CodeAllToHtml(QString()), QString());
}

TEST(HtmlCodes, CodeCyrToHtmlTurnsLatin1LettersIntoCyrillic)
{
    // 185, 192 and 255 become the references shown, while 191 and any code point above 255 stay as
    // they are.
    const QString latin1 = QString(QChar(185)) + QChar(192) + QChar(255);
    EXPECT_EQ(CodeCyrToHtml(latin1), QStringLiteral("&#8470;&#1040;&#1103;"));
    EXPECT_EQ(CodeCyrToHtml(QStringLiteral("Ф <b>12,5</b>")), QStringLiteral("Ф <b>12,5</b>"));
    EXPECT_EQ(CodeCyrToHtml(QString(QChar(191)) + QChar(256)), QString(QChar(191)) + QChar(256));
}

TEST(Windows1251, EncodesTheCodePageAndReferencesWhatItLacks)
{
    EXPECT_EQ(Windows1251::encode(QStringLiteral("АяЁё№ a")), QByteArray("\xC0\xFF\xA8\xB8\xB9 a"));
    // Uzbek Қ is not in the code page: it stays visible as a reference.
    EXPECT_EQ(Windows1251::encode(QStringLiteral("Қа")), QByteArray("&#1178;\xE0"));
    // A character outside the 16-bit range is written as one reference for its whole code point,
    // not one per surrogate half.
    EXPECT_EQ(Windows1251::encode(QStringLiteral("😀")), QByteArray("&#128512;"));
}

TEST(Windows1251, ReadsTemplatesByTheirByteOrderMark)
{
    // Without a byte order mark the bytes are read as Windows-1251; the UTF-8 and UTF-16LE marks
    // select those encodings instead.
    EXPECT_EQ(Windows1251::decodeTemplate(QByteArray("\xD4\x35 \xB9")), QStringLiteral("Ф5 №"));
    EXPECT_EQ(Windows1251::decodeTemplate(QByteArray("\xEF\xBB\xBF\xD0\xA4")), QStringLiteral("Ф"));
    EXPECT_EQ(Windows1251::decodeTemplate(QByteArray("\xFF\xFE\x24\x04", 4)), QStringLiteral("Ф"));
    // Each byte of the upper half, decoded and then encoded again, must give back the same single
    // byte, so none of them turns into a reference.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const QByteArray byte(1, char(b));
        EXPECT_EQ(Windows1251::encode(Windows1251::decodeTemplate(byte)), byte) << b;
    }
}
