/*
 * Pulls the HTML page out of a MIME web archive of type multipart/related. WebArchivePage checks
 * the first 2048 bytes for a MIME-Version header and that content type, reads the boundary, and
 * walks the parts between boundary lines. It returns the first text/html part, first decoded from
 * quoted-printable when the part says so, then turned into a QString according to its charset.
 * Anything else yields no value.
 */
#include "reports/WebArchive.h"

#include "reports/Windows1251.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c != '=') {
            out += c;
            continue;
        }
        if (i + 1 < in.size() && (in[i + 1] == '\n' || in[i + 1] == '\r')) { // a soft line break
            // Skips "=\r\n" or "=\n" entirely, so the split line joins up.
            i += (in[i + 1] == '\r' && i + 2 < in.size() && in[i + 2] == '\n') ? 2 : 1;
            continue;
        }
        // Two characters must follow the '='. If one is missing or is not hex, the '=' is kept as
        // written and the following characters are copied as ordinary bytes.
        const int high = i + 2 < in.size() ? hexValue(in[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(in[i + 2]) : -1;
        if (low < 0) {
            out += c; // not an escape: kept as written
            continue;
        }
        // For example, "=3D" gives 3 * 16 + 13 = 61.
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// The value of a header of a part's header block ("Content-Type"), empty when absent.
QByteArray headerValue(const QByteArray &headers, const char *name)
{
    // The match is anchored to the start of the block or of a line, so a name inside another
    // header's value does not match. The value runs to the end of its line.
    const QRegularExpression re(QStringLiteral("(?:^|\\n)%1:\\s*([^\\r\\n]*)").arg(QLatin1String(name)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(QString::fromLatin1(headers)).captured(1).trimmed().toLatin1();
}

} // namespace

std::optional<QString> WebArchivePage(const QByteArray &file)
{
    const QByteArray head = file.left(2048);
    // Blank lines may come before MIME-Version, and the content type may appear anywhere in the
    // first 2048 bytes.
    if (!head.trimmed().toLower().startsWith("mime-version:") || !head.toLower().contains("multipart/related"))
        return std::nullopt;
    const QRegularExpressionMatch boundary =
        QRegularExpression(QStringLiteral("boundary=\"?([^\"\\r\\n;]+)"), QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromLatin1(head));
    if (!boundary.hasMatch())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary.captured(1).toLatin1();
    // Text before the first delimiter is never looked at.
    for (qsizetype at = file.indexOf(delimiter); at >= 0;) {
        const qsizetype next = file.indexOf(delimiter, at + delimiter.size());
        // A part runs from the end of one delimiter to the start of the next, or to the end of the
        // file for the last one.
        QByteArray part = file.mid(at + delimiter.size(), next < 0 ? -1 : next - at - delimiter.size());
        at = next;
        qsizetype bodyAt = part.indexOf("\r\n\r\n");
        qsizetype skip = 4;
        // The headers end at the first blank line, whether CRLF or bare LF comes first. A part
        // without one is skipped.
        if (const qsizetype lf = part.indexOf("\n\n"); lf >= 0 && (bodyAt < 0 || lf < bodyAt))
            bodyAt = lf, skip = 2;
        if (bodyAt < 0)
            continue;
        const QByteArray headers = part.left(bodyAt);
        const QByteArray type = headerValue(headers, "Content-Type").toLower();
        if (!type.startsWith("text/html"))
            continue;
        QByteArray body = part.mid(bodyAt + skip);
        if (headerValue(headers, "Content-Transfer-Encoding").toLower() == "quoted-printable")
            body = decodeQuotedPrintable(body);
        // An HTML part that does not declare UTF-8 is decoded as Windows-1251.
        if (!type.contains("utf-8"))
            return Windows1251::decodeTemplate(body);
        // The result is written in Windows-1251: the page must say so.
        QString page = QStringDecoder(QStringDecoder::Utf8).decode(body);
        page.replace(QRegularExpression(QStringLiteral("charset=utf-8"), QRegularExpression::CaseInsensitiveOption),
                     QStringLiteral("charset=windows-1251"));
        return page;
    }
    // No HTML part was found, so the file is not taken as a page.
    return std::nullopt;
}
