#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <string>

// The 8-bit code page of a Paradox table (the DOS or Windows code page number
// in its header), as two lookup tables: text is decoded and look-up keys are
// encoded byte by byte, which is what makes reading a large table cheap.
class ParadoxCodepage
{
public:
    // 866, 1251, 1252 and the other code pages the system's converter knows;
    // an unknown number falls back to Latin-1.
    static const ParadoxCodepage &forNumber(int codepage);

    QString decode(const char *bytes, qsizetype length) const;
    // false when the text has a character the code page lacks.
    bool encode(const QString &text, std::string &out) const;
    QByteArray encode(const QString &text) const; // unknown characters become '?'

private:
    explicit ParadoxCodepage(int codepage);
    int byteOf(char16_t unicode) const; // -1 when the code page lacks it

    std::array<char16_t, 256> m_toUnicode{};
};
