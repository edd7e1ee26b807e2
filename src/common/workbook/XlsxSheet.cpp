/*
 * Reads the cell values of one worksheet part into a SheetGridBuilder. Each <c> element's
 * attributes and its <v> or <is> child are gathered into a StoredCell, and cellText turns that
 * into display text using the shared strings, the per-style date flags and the 1904 mode.
 * Positions come from r attributes when they parse and otherwise continue from the previous row or
 * cell; reading stops at the end of sheetData.
 */
#include "common/workbook/CellText.h"
#include "common/workbook/SheetGridBuilder.h"
#include "common/workbook/XlsxParts.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace workbook::xlsx {

namespace {

// "AB12" -> row 11, column 27 (from 0); false when it is no cell reference.
bool parseCellReference(QStringView reference, int &row, int &column)
{
    qsizetype i = 0;
    int c = 0;
    for (; i < reference.size(); ++i) {
        const char16_t ch = reference[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            break;
        // Letters count in bijective base 26: A is 1, Z is 26, AA is 27, AB is 28.
        c = c * 26 + (ch - u'A' + 1);
        // Rejected as soon as it passes 16384, which also keeps c from overflowing on long letter
        // runs.
        if (c > 16384)
            return false;
    }
    // At least one letter and at least one digit are needed.
    if (i == 0 || i == reference.size())
        return false;
    int r = 0;
    for (; i < reference.size(); ++i) {
        const char16_t ch = reference[i].unicode();
        if (ch < u'0' || ch > u'9')
            return false;
        r = r * 10 + (ch - u'0');
        if (r > SheetGridBuilder::maxRows)
            return false;
    }
    // A row number of 0 is no reference.
    if (r < 1)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}

struct StoredCell
{
    // A view into the attributes copy held in readSheet, valid while that copy lives.
    QStringView type; // the t attribute
    // A missing s attribute reads as 0.
    int style = 0;    // the s attribute
    QString value;    // <v>
    QString inlineText; // <is>
};

QString cellText(const StoredCell &cell, const CellContext &context)
{
    if (cell.type == u"inlineStr")
        return cell.inlineText;
    if (cell.type == u"s") {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        // An unparsable or out-of-range index gives an empty text, leaving the cell unused.
        return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings[index] : QString();
    }
    if (cell.type == u"str")
        return decodeEscapes(cell.value);
    if (cell.type == u"e")
        return cell.value;
    if (cell.type == u"b")
        return cell.value.isEmpty() ? QString() : booleanText(cell.value.trimmed() != u"0");
    if (cell.type == u"d") {
        const QDateTime when = QDateTime::fromString(cell.value.trimmed(), Qt::ISODate);
        // A value that does not parse as an ISO date is shown as written.
        return when.isValid() ? dateTimeText(when) : cell.value;
    }
    // No t attribute, or any other type, is read as a number; text that does not parse is shown
    // unchanged.
    if (cell.value.isEmpty())
        return {};
    bool ok = false;
    const double number = cell.value.toDouble(&ok);
    if (!ok)
        return cell.value;
    // A style outside the table counts as no date.
    const bool isDate = cell.style >= 0 && static_cast<size_t>(cell.style) < context.dateStyles.size()
        && context.dateStyles[static_cast<size_t>(cell.style)];
    return isDate ? serialDateText(number, context.date1904) : numberText(number);
}

} // namespace

bool readSheet(QIODevice &data, const CellContext &context, SheetGridBuilder &cells)
{
    QXmlStreamReader xml(&data);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData")
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1StringView("r")).toInt(&ok);
            // A missing or bad row number continues from the previous row.
            row = ok && r >= 1 ? r - 1 : row + 1;
            // So a first cell without a reference lands in column 0.
            column = -1;
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            int r = 0;
            int c = 0;
            if (parseCellReference(attributes.value(QLatin1StringView("r")), r, c)) {
                row = r;
                column = c;
            } else {
                // A cell before any row goes to row 0; otherwise it takes the next column of the
                // current row.
                row = std::max(row, 0);
                ++column;
            }
            StoredCell cell;
            cell.type = attributes.value(QLatin1StringView("t"));
            cell.style = attributes.value(QLatin1StringView("s")).toInt();
            // Reads only the cell's children and returns at its end, so the outer loop resumes
            // after the cell.
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v")
                    cell.value = xml.readElementText();
                else if (xml.name() == u"is")
                    cell.inlineText = readStringItem(xml);
                else
                    xml.skipCurrentElement();
            }
            // The builder drops empty results, so cells holding only a style stay unused.
            cells.setCell(row, column, cellText(cell, context));
        }
    }
    return !xml.hasError();
}

} // namespace workbook::xlsx
