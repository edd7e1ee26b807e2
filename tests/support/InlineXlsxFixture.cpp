/*
 * Writes a FixtureWorkbook as a minimal xlsx package of hand-built XML, zipped by writeZipFile.
 * Every text is an inline string, so no shared-strings part is needed. A two-entry style table
 * lets date cells point at style 1, built-in number format 14. With omitReferences, row and cell
 * positions are left out wherever they follow on, so a reader must count them. Sheet parts are
 * built in the loop, and the fixed parts are put in front of them afterwards.
 */
#include "ContainerFiles.h"
#include "XlsxFixtureWriters.h"

namespace fixtures {

namespace {

const QByteArray xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const QByteArray mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Bijective base 26, where 1 is A, 26 is Z and 27 is AA. For 28: (27 % 26) gives B and c becomes
// 1, then 0 % 26 gives A, so the result is AB. A column of 0 or less gives an empty name.
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(static_cast<char>('A' + (c - 1) % 26));
    return name;
}

QByteArray numberText(double value)
{
    // 17 significant digits let every double read back to the same value.
    return QByteArray::number(value, 'g', 17);
}

QByteArray cellXml(const FixtureCell &cell, bool withReference)
{
    const QByteArray reference = withReference ? " r=\"" + columnName(cell.column) + QByteArray::number(cell.row) + "\"" : "";
    switch (cell.kind) {
    case FixtureCell::Kind::Text:
        return "<c" + reference + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + escaped(cell.text) + "</t></is></c>";
    case FixtureCell::Kind::Number:
        return "<c" + reference + "><v>" + numberText(cell.number) + "</v></c>";
    case FixtureCell::Kind::Date:
        // Dates are stored as their serial number, shown through style 1's date format.
        return "<c" + reference + " s=\"1\"><v>" + numberText(excelSerial(cell.date)) + "</v></c>";
    case FixtureCell::Kind::Formula:
        // Formula cells carry their cached value, so a reader that doesn't evaluate still sees a
        // result; text formulas cache text with t="str".
        return "<c" + reference + "><f>" + escaped(cell.formula) + "</f><v>" + numberText(cell.number) + "</v></c>";
    case FixtureCell::Kind::TextFormula:
        return "<c" + reference + " t=\"str\"><f>" + escaped(cell.formula) + "</f><v>" + escaped(cell.text) + "</v></c>";
    }
    return {};
}

// Cells must come grouped by row, each row in ascending column order. A change of row closes the
// open row and opens a new one, and row 0 stands for no open row.
QByteArray sheetXml(const FixtureSheet &sheet, bool omitReferences)
{
    QByteArray xml = xmlHead + "<worksheet xmlns=\"" + mainNs + "\"><sheetData>";
    int row = 0;
    int column = 0;
    for (const FixtureCell &cell : sheet.cells) {
        if (cell.row != row) {
            if (row != 0)
                xml += "</row>";
            // A row drops its r only when it directly follows the previous one, so the first row
            // does so only if it is row 1. Cells at A1, B1, D1 and then row 3 give a bare <row>,
            // bare A1 and B1, D1 with its r, and row 3 with r="3".
            const bool next = omitReferences && cell.row == row + 1;
            xml += next ? QByteArray("<row>") : "<row r=\"" + QByteArray::number(cell.row) + "\">";
            row = cell.row;
            column = 0;
        }
        xml += cellXml(cell, !(omitReferences && cell.column == column + 1));
        column = cell.column;
    }
    if (row != 0)
        xml += "</row>";
    return xml + "</sheetData></worksheet>";
}

} // namespace

void writeXlsxInline(const FixtureWorkbook &book, const QString &path, InlineXlsxOptions options)
{
    QByteArray types = xmlHead + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    QByteArray sheets;
    QByteArray workbookRels = xmlHead + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdStyles\" Type=\"" + relNs + "/styles\" Target=\"/xl/styles.xml\"/>";
    std::vector<ContainerEntry> entries;
    // Sheet n gets sheetId n, relationship rIdn and part /xl/worksheets/sheetn.xml. The zip entry
    // name drops the leading slash. The styles relationship is named rIdStyles so it can't clash
    // with rIdn.
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        const QByteArray n = QByteArray::number(static_cast<qulonglong>(i + 1));
        const QByteArray part = "/xl/worksheets/sheet" + n + ".xml";
        types += "<Override PartName=\"" + part + "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        sheets += "<sheet name=\"" + escaped(book.sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        workbookRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + relNs + "/worksheet\" Target=\"" + part + "\"/>";
        entries.push_back({QString::fromLatin1(part.mid(1)), sheetXml(book.sheets[i], options.omitReferences)});
    }
    // Inserted in front so [Content_Types].xml is the first entry in the zip, and the package
    // parts precede the sheets.
    entries.insert(entries.begin(), {
        {QStringLiteral("[Content_Types].xml"), types + "</Types>"},
        {QStringLiteral("_rels/.rels"), xmlHead + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + relNs + "/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"), xmlHead + "<workbook xmlns=\"" + mainNs + "\" xmlns:r=\"" + relNs + "\"><workbookPr/><sheets>"
            + sheets + "</sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRels + "</Relationships>"},
        {QStringLiteral("xl/styles.xml"), xmlHead + "<styleSheet xmlns=\"" + mainNs + "\"><cellXfs count=\"2\">"
            "<xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>"},
    });
    writeZipFile(path, entries);
}

} // namespace fixtures
