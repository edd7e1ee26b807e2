#include "reports/Windows1251.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace Windows1251 {

namespace {

// The upper half of the code page from 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
// Our own table, since a character the code page lacks needs a fallback per character.
constexpr std::array<char16_t, 64> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char16_t toUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return UpperHalf[byte - 0x80];
    return char16_t(0x0410 + (byte - 0xC0));
}

const QHash<char16_t, char> &fromUnicode()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int b = 0x80; b <= 0xFF; ++b)
            t.insert(toUnicode(static_cast<unsigned char>(b)), static_cast<char>(b));
        return t;
    }();
    return table;
}

} // namespace

QString decodeTemplate(const QByteArray &bytes)
{
    if (const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom); // drops the byte-order mark
        return decoder.decode(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

namespace {

void append(QByteArray &out, QStringView text, bool crLf)
{
    const auto &table = fromUnicode();
    // Written through a pointer into room made ahead: a line break takes two bytes,
    // a character reference up to ten.
    qsizetype used = out.size();
    out.resize(used + text.size() * 2 + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (out.size() - used < 16)
            out.resize(out.size() + (text.size() - i) * 2 + 16);
        char *p = out.data() + used;
        const char16_t c = text[i].unicode();
        if (crLf && (c == u'\n' || c == u'\r')) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            p[0] = '\r', p[1] = '\n';
            used += 2;
        } else if (c < 0x80) {
            *p = static_cast<char>(c);
            ++used;
        } else if (const auto found = table.constFind(c); found != table.cend()) {
            *p = *found;
            ++used;
        } else {
            char32_t code = c;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[++i].unicode());
            const QByteArray reference = "&#" + QByteArray::number(quint32(code)) + ';';
            std::copy(reference.cbegin(), reference.cend(), p);
            used += reference.size();
        }
    }
    out.resize(used);
}

} // namespace

QByteArray encode(QStringView text)
{
    QByteArray out;
    append(out, text, false);
    return out;
}

void appendWithCrLf(QByteArray &out, QStringView text)
{
    append(out, text, true);
}

} // namespace Windows1251
