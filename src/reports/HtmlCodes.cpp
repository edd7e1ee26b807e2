#include "reports/HtmlCodes.h"

QString CodeAllToHtml(const QString &text)
{
    QString out;
    out.reserve(text.size() * 7);
    for (const QChar c : text)
        out += QStringLiteral("&#%1;").arg(c.unicode());
    return out;
}

QString CodeCyrToHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == 185)
            out += QStringLiteral("&#8470;");
        else if (code >= 192 && code <= 255)
            out += QStringLiteral("&#%1;").arg(code + 848);
        else
            out += c;
    }
    return out;
}
