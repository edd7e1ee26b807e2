/*
 * Builds one 256-entry table from byte to UTF-16 unit for each code page number, using Qt's
 * converter, then decodes and encodes text by plain table look-ups. forNumber caches every table
 * it builds for the rest of the program, so the references it returns stay valid.
 */
#include "common/normbase/ParadoxCodepage.h"

#include <QStringDecoder>
#include <map>
#include <memory>

namespace {

QByteArray converterName(int codepage)
{
    switch (codepage) {
    case 866:
    case 437:
    case 850:
    case 855:
        // 866 becomes IBM866; any other number, 1251 for example, becomes windows-1251.
        return "IBM" + QByteArray::number(codepage);
    default:
        return "windows-" + QByteArray::number(codepage);
    }
}

} // namespace

ParadoxCodepage::ParadoxCodepage(int codepage)
{
    // The table starts as the identity: with an unknown converter every byte keeps its own code
    // point, which is Latin-1, and bytes below 0x80 are never changed.
    for (int b = 0; b < 256; ++b)
        m_toUnicode[b] = char16_t(b);
    QStringDecoder decoder(converterName(codepage).constData());
    if (!decoder.isValid())
        return;
    for (int b = 0x80; b < 256; ++b) {
        const char byte = char(b);
        const QString one = decoder.decode(QByteArrayView(&byte, 1));
        // Only a byte that decodes to exactly one UTF-16 unit replaces its identity entry.
        if (one.size() == 1)
            m_toUnicode[b] = one.front().unicode();
    }
}

const ParadoxCodepage &ParadoxCodepage::forNumber(int codepage)
{
    static std::map<int, std::unique_ptr<ParadoxCodepage>> known;
    auto &entry = known[codepage];
    if (!entry)
        entry.reset(new ParadoxCodepage(codepage));
    return *entry;
}

QString ParadoxCodepage::decode(const char *bytes, qsizetype length) const
{
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(m_toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

int ParadoxCodepage::byteOf(char16_t unicode) const
{
    // ASCII takes the fast path; any other character is found by scanning bytes 0x80 to 255, and
    // the first match wins.
    if (unicode < 0x80 && m_toUnicode[unicode] == unicode)
        return unicode;
    for (int b = 0x80; b < 256; ++b)
        if (m_toUnicode[b] == unicode)
            return b;
    return -1;
}

bool ParadoxCodepage::encode(const QString &text, std::string &out) const
{
    out.clear();
    out.reserve(size_t(text.size()));
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        // Stops at the first character it cannot map, leaving out holding only the characters
        // before it.
        if (b < 0)
            return false;
        out.push_back(char(b));
    }
    return true;
}

QByteArray ParadoxCodepage::encode(const QString &text) const
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}
