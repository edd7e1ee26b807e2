/*
 * Parses a saved HTML report into rows of cells with regular expressions. The constructor decodes
 * the whole file, then splits it into <tr> rows and <td> cells, keeping each cell's decoded text
 * and its x:num attribute; the look-ups only read these rows. A file that cannot be opened leaves
 * the text empty and no rows.
 */
#include "ReportFile.h"

#include "reports/Windows1251.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString decodeCell(QString html)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
    // Tags go first so that a decoded &lt; in the text is not taken for the start of one.
    html.remove(tags);
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(html)) {
        out += html.mid(last, m.capturedStart() - last);
        out += QChar(m.captured(1).toInt());
        last = m.capturedEnd();
    }
    out += html.mid(last);
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" rather than "<".
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    // simplified also trims and folds runs of whitespace, so cell texts compare without their
    // layout.
    return out.simplified();
}

} // namespace

ReportFile::ReportFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_text = Windows1251::decodeTemplate(file.readAll());
    m_text.replace(QStringLiteral("=3D"), QStringLiteral("="));
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption |
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cell(QStringLiteral("<td([^>]*)>(.*?)</td>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("x:num=\"([^\"]*)\""));
    for (const QRegularExpressionMatch &r : row.globalMatch(m_text)) {
        Row cells;
        const QString rowHtml = r.captured(1);
        for (const QRegularExpressionMatch &c : cell.globalMatch(rowHtml)) {
            // A cell counts as numeric whenever x:num is present, even with an empty value.
            const QRegularExpressionMatch num = number.match(c.captured(1));
            cells.push_back({decodeCell(c.captured(2)), num.captured(1), num.hasMatch()});
        }
        m_rows.push_back(std::move(cells));
    }
}

int ReportFile::rowWith(const QString &text, int from) const
{
    // Matches whole decoded cell texts only.
    for (int r = from; r < int(m_rows.size()); ++r)
        for (const Cell &c : m_rows[size_t(r)])
            if (c.text == text)
                return r;
    return -1;
}

QStringList ReportFile::texts(int row) const
{
    QStringList out;
    // at throws for a row out of range.
    for (const Cell &c : m_rows.at(size_t(row)))
        out << c.text;
    return out;
}

QStringList ReportFile::numbers(int row) const
{
    QStringList out;
    for (const Cell &c : m_rows.at(size_t(row)))
        if (c.numeric)
            out << c.number;
    return out;
}

QStringList ReportFile::lines(int from) const
{
    QStringList out;
    for (int r = from; r < int(m_rows.size()); ++r) {
        const QStringList t = texts(r);
        if (t.join(QString()).trimmed().isEmpty())
            continue;
        out << t.join(u'|');
    }
    return out;
}
