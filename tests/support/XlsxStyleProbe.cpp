/*
 * Reads the styles part into index-ordered lists of fonts, fills and cell formats, and reads one
 * sheet part into maps from cell reference to format index and, for untyped cells, to the stored
 * value text. Each query follows the chain the file uses: cell to format, then format to font or
 * fill index.
 */
#include "XlsxStyleProbe.h"

#include "common/workbook/ZipPackage.h"

#include <QXmlStreamReader>

namespace verdix {

XlsxStyleProbe::XlsxStyleProbe(const QString &path, int sheetNumber)
{
    const workbook::ZipPackage zip(path);
    QXmlStreamReader styles(zip.read(QStringLiteral("xl/styles.xml")));
    // The container opened last; child elements count only under the one they belong to, so xf
    // entries under cellStyleXfs are never taken as cell formats.
    QString section;
    while (!styles.atEnd()) {
        if (!styles.readNextStartElement())
            continue;
        const auto name = styles.name();
        if (name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs")
            section = name.toString();
        else if (name == u"font" && section == u"fonts")
            m_fonts.append(Font());
        else if (name == u"b" && section == u"fonts")
            m_fonts.last().bold = true;
        else if (name == u"color" && section == u"fonts")
            m_fonts.last().colour = styles.attributes().value(QLatin1String("rgb")).toString();
        else if (name == u"fill" && section == u"fills")
            m_fills.append(QString());
        else if (name == u"fgColor" && section == u"fills")
            m_fills.last() = styles.attributes().value(QLatin1String("rgb")).toString();
        else if (name == u"xf" && section == u"cellXfs")
            m_xfs.append(Xf{styles.attributes().value(QLatin1String("fontId")).toInt(), styles.attributes().value(QLatin1String("fillId")).toInt()});
    }
    QXmlStreamReader sheet(zip.read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)));
    QString cell;
    bool numeric = false;
    while (!sheet.atEnd()) {
        if (!sheet.readNextStartElement())
            continue;
        if (sheet.name() == u"c") {
            cell = sheet.attributes().value(QLatin1String("r")).toString();
            // A cell with no t attribute holds a number; shared, inline and formula-string cells
            // carry t and stay out of m_numbers.
            numeric = !sheet.attributes().hasAttribute(QLatin1String("t"));
            // A missing s attribute reads as 0, the default format.
            m_cellStyles.insert(cell, sheet.attributes().value(QLatin1String("s")).toInt());
        } else if (sheet.name() == u"v" && numeric) {
            m_numbers.insert(cell, sheet.readElementText());
        }
    }
}

XlsxStyleProbe::Xf XlsxStyleProbe::xfOf(const QString &cell) const
{
    // Unknown cells and indexes past the ends of the lists fall back to default values. A cell
    // with s="3" takes m_xfs[3], and if that format has fontId 2, its font is m_fonts[2]; an
    // unlisted cell uses format 0.
    return m_xfs.value(m_cellStyles.value(cell));
}

QString XlsxStyleProbe::fontColour(const QString &cell) const
{
    return m_fonts.value(xfOf(cell).font).colour;
}

QString XlsxStyleProbe::fillColour(const QString &cell) const
{
    return m_fills.value(xfOf(cell).fill);
}

bool XlsxStyleProbe::bold(const QString &cell) const
{
    return m_fonts.value(xfOf(cell).font).bold;
}

} // namespace verdix
