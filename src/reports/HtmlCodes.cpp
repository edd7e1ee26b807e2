/*
 * Writes text as HTML numeric character references, either every UTF-16 code unit or only the
 * Windows-1251 Cyrillic range read as Latin-1, through one shared appender.
 */
#include "reports/HtmlCodes.h"

namespace {

void appendReference(QString &out, int code)
{
    out += u"&#";
    out += QString::number(code);
    out += u';';
}

} // namespace

QString CodeAllToHtml(const QString &text)
{
    QString out;
    out.reserve(text.size() * 7);
    for (const QChar c : text)
        appendReference(out, c.unicode());
    return out;
}

QString CodeCyrToHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == 185)
            appendReference(out, 8470);
        else if (code >= 192 && code <= 255)
            appendReference(out, code + 848);
        else
            out += c;
    }
    return out;
}
