/*
 * Writes test workbooks as .ods packages laid out the way a full-size spreadsheet saves them.
 * tableXml groups a sheet's cells by row and column and renders each with cellBody; rowXml and
 * repeatedRows fold runs of consecutive equal cells and rows into single repeated elements and
 * fill every gap and the rest of the sheet with empty ones. writeOds wraps the tables in a
 * content.xml whose automatic styles define the date style that date cells name, then zips it with
 * the mimetype and manifest.
 */
#include "OdsFixtureWriter.h"

#include "ContainerFiles.h"

#include <QRegularExpression>

#include <map>

namespace fixtures {

namespace {

// The full size of a sheet: every row is padded out to sheetColumns cells and every table to
// sheetRows rows.
constexpr int sheetRows = 1048576;
constexpr int sheetColumns = 16384;

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Turns A1-style references into bracketed ODF ones: a range B2:C3 becomes [.B2:.C3], while a lone
// A1 first becomes [.A1:.] and the second replace trims it to [.A1].
QByteArray odfFormula(const QString &excel)
{
    static const QRegularExpression reference(QStringLiteral("([A-Z]{1,3}[0-9]+)(?::([A-Z]{1,3}[0-9]+))?"));
    QString odf = excel;
    odf.replace(reference, QStringLiteral("[.\\1:.\\2]"));
    odf.replace(QStringLiteral(":.]"), QStringLiteral("]"));
    return "of:=" + escaped(odf);
}

// Each line of the text, split on \n, becomes its own paragraph; an empty text still gives one
// empty paragraph.
QByteArray paragraphs(const QString &text)
{
    QByteArray xml;
    for (const QString &line : text.split(u'\n'))
        xml += "<text:p>" + escaped(line) + "</text:p>";
    return xml;
}

// Returns the rest of an opening cell tag from just after its name, with the content but without
// the closing tag, which repeatedCells adds. Number cells show two decimals and the suffix " сум",
// so 1234.5 is stored as 1234.5 but shown as "1234.50 сум"; a formula's cached value is shown as
// stored.
QByteArray cellBody(const FixtureCell &cell)
{
    const QByteArray value = QByteArray::number(cell.number, 'g', 17);
    switch (cell.kind) {
    case FixtureCell::Kind::Text:
        return " office:value-type=\"string\">" + paragraphs(cell.text);
    case FixtureCell::Kind::Number:
        return " office:value-type=\"float\" office:value=\"" + value + "\"><text:p>" + QByteArray::number(cell.number, 'f', 2)
            + " сум</text:p>";
    case FixtureCell::Kind::Date:
        return " table:style-name=\"ce1\" office:value-type=\"date\" office:date-value=\""
            + cell.date.toString(Qt::ISODate).toLatin1() + "\"><text:p>" + cell.date.toString(u"d MMM").toUtf8() + "</text:p>";
    case FixtureCell::Kind::Formula:
        return " table:formula=\"" + odfFormula(cell.formula) + "\" office:value-type=\"float\" office:value=\"" + value
            + "\"><text:p>" + value + "</text:p>";
    case FixtureCell::Kind::TextFormula:
        return " table:formula=\"" + odfFormula(cell.formula) + "\" office:value-type=\"string\">" + paragraphs(cell.text);
    }
    // A kind not listed gives an empty body, which repeatedCells writes as an empty self-closing
    // cell.
    return {};
}

QByteArray repeatedCells(int count, const QByteArray &body = {})
{
    const QByteArray repeat = count > 1 ? " table:number-columns-repeated=\"" + QByteArray::number(count) + "\"" : "";
    return body.isEmpty() ? "<table:table-cell" + repeat + "/>" : "<table:table-cell" + repeat + body + "</table:table-cell>";
}

// Columns are 1-based and the map keeps them ascending. With equal cells in columns 2 and 3 and
// another in 5, this writes an empty cell, one cell repeated twice, an empty cell, the cell in 5,
// then 16384 − 6 + 1 = 16379 empty cells.
QByteArray rowXml(const std::map<int, QByteArray> &cells)
{
    QByteArray xml;
    int next = 1;
    for (auto it = cells.begin(); it != cells.end();) {
        if (it->first > next)
            xml += repeatedCells(it->first - next);
        int count = 1;
        auto same = std::next(it);
        while (same != cells.end() && same->first == it->first + count && same->second == it->second) {
            ++count;
            ++same;
        }
        xml += repeatedCells(count, it->second);
        next = it->first + count;
        it = same;
    }
    return xml + repeatedCells(sheetColumns - next + 1);
}

QByteArray repeatedRows(int count, const QByteArray &cells)
{
    const QByteArray repeat = count > 1 ? " table:number-rows-repeated=\"" + QByteArray::number(count) + "\"" : "";
    return "<table:table-row" + repeat + ">" + cells + "</table:table-row>";
}

QByteArray tableXml(const FixtureSheet &sheet)
{
    std::map<int, std::map<int, QByteArray>> rows;
    for (const FixtureCell &cell : sheet.cells)
        rows[cell.row][cell.column] = cellBody(cell);
    QByteArray xml = "<table:table table:name=\"" + escaped(sheet.name) + "\">"
        "<table:table-column table:number-columns-repeated=\"" + QByteArray::number(sheetColumns) + "\"/>";
    int next = 1;
    for (auto it = rows.begin(); it != rows.end();) {
        if (it->first > next)
            xml += repeatedRows(it->first - next, repeatedCells(sheetColumns));
        const QByteArray cells = rowXml(it->second);
        int count = 1;
        auto same = std::next(it);
        // Rows are compared by their rendered XML, so neighbouring rows with the same cells in the
        // same columns merge into one repeated row.
        while (same != rows.end() && same->first == it->first + count && rowXml(same->second) == cells) {
            ++count;
            ++same;
        }
        xml += repeatedRows(count, cells);
        next = it->first + count;
        it = same;
    }
    return xml + repeatedRows(sheetRows - next + 1, repeatedCells(sheetColumns)) + "</table:table>";
}

} // namespace

void writeOds(const FixtureWorkbook &book, const QString &path)
{
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
        " xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" office:version=\"1.2\">"
        "<office:automatic-styles>"
        "<number:date-style style:name=\"N1\"><number:day number:style=\"long\"/><number:text>.</number:text>"
        "<number:month number:style=\"long\"/><number:text>.</number:text><number:year number:style=\"long\"/></number:date-style>"
        "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>"
        "</office:automatic-styles><office:body><office:spreadsheet>";
    for (const FixtureSheet &sheet : book.sheets)
        content += tableXml(sheet);
    content += "</office:spreadsheet></office:body></office:document-content>";

    const QByteArray mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    const QByteArray manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"" + mimetype + "\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    // The mimetype entry is listed first, where the OpenDocument package format expects it.
    writeZipFile(path, {{QStringLiteral("mimetype"), mimetype},
                        {QStringLiteral("META-INF/manifest.xml"), manifest},
                        {QStringLiteral("content.xml"), content}});
}

} // namespace fixtures
