/*
 * Reads a template and inserts a generated block of eight-cell rows before every closing table
 * tag, then rewrites the whole file. A template without a table is left untouched.
 */
#include "LongTemplate.h"

#include <QFile>

bool appendLongAppendix(const QString &templateFile, int rows)
{
    QFile file(templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray html = file.readAll();
    file.close();
    if (!html.contains("</table>"))
        return false;
    QByteArray appendix;
    for (int i = 1; i <= rows; ++i) {
        appendix += "<tr>\r\n <td class=txt>" + QByteArray::number(i) + "</td>\r\n";
        for (int c = 2; c <= 8; ++c)
            appendix += " <td class=txt>Appendix line " + QByteArray::number(i) + ", column " + QByteArray::number(c) +
                        ", long enough to wrap in its column</td>\r\n";
        appendix += "</tr>\r\n";
    }
    html.replace("</table>", appendix + "</table>");
    // Reopening write-only truncates, so the file holds exactly the new text. A rows value of 0 or
    // less rewrites it unchanged.
    return file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
}
