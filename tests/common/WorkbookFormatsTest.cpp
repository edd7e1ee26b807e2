/*
 * Checks the rarer parts of the three formats ExcelToGrid reads, with each container built by
 * hand. The .xlsx test covers relationship targets, case in part names, shared strings, styles and
 * the 1904 date system, and shows that chart sheets are skipped. The .ods tests cover value types,
 * paragraph markup, repeated rows and columns, and tables whose namespace is declared in different
 * places. A binary .xlsb package is rejected, and a .xls workbook stream is put together record by
 * record from little-endian helpers. The fixture fixes a comma separator and a dd.MM.yyyy date
 * format, so the expected cell texts do not depend on the machine.
 */
#include "ContainerFiles.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/workbook/ExcelToGrid.h"
#include "common/workbook/WorkbookError.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;
using workbook::ExcelToGrid;

// The corners of each format that the estimate fixtures do not reach.
namespace {

class WorkbookFormats : public ::testing::Test
{
protected:
    // A failed read is recorded without stopping the test, and the reader's grid is returned by
    // reference either way.
    const workbook::SheetGrid &read(const QString &path, const QString &sheet = {})
    {
        EXPECT_TRUE(m_reader.ReadToGrid(path, sheet, m_ui));
        return m_reader.sgExcel();
    }

    ScopedRegionalFormat m_format{u',', QStringLiteral("dd.MM.yyyy")};
    TempFolder m_folder;
    ScriptedInteraction m_ui;
    ExcelToGrid m_reader;
};

// Writes the low 16 bits little-endian, so 1200 (0x04B0) becomes the bytes B0 04.
QByteArray le16(int value)
{
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), out.data());
    return out;
}

QByteArray le32(quint32 value)
{
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(value, out.data());
    return out;
}

// A record is a 16-bit type, a 16-bit body length and then the body, so an empty body gives a
// record four bytes long.
QByteArray record(int type, const QByteArray &body)
{
    return le16(type) + le16(static_cast<int>(body.size())) + body;
}

// The row, column and XF index that begin each cell record's body.
QByteArray cellHead(int row, int column, int xf = 0)
{
    return le16(row) + le16(column) + le16(xf);
}

} // namespace

TEST_F(WorkbookFormats, XlsxStringsTypesStylesAndPartNames)
{
    // The common prefix of every relationship type below.
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QString path = m_folder.file(QStringLiteral("details.xlsx"));
    // The workbook uses the 1904 date system and lists a chart sheet between two worksheets.
    // rId3's target reaches "xl/worksheets/second sheet.xml" only after "..", "." and "%20" are
    // resolved. The Data.XML part must match "worksheets/data.xml" without regard to case. The
    // external hyperlink relationship has no part behind it.
    writeZipFile(path, {
        {QStringLiteral("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("_rels/.rels"), "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"r\" Type=\"" + rels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"), "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\""
            + rels + "\"><workbookPr date1904=\"1\"/><sheets><sheet name=\"Данные\" sheetId=\"1\" r:id=\"rId1\"/>"
            "<sheet name=\"Диаграмма\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"Второй\" sheetId=\"3\" r:id=\"rId3\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/data.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"" + rels + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId3\" Type=\"" + rels + "/worksheet\" Target=\"../xl/./worksheets/second%20sheet.xml\"/>"
            "<Relationship Id=\"rId4\" Type=\"" + rels + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rId5\" Type=\"" + rels + "/styles\" Target=\"styles.xml\"/>"
            "<Relationship Id=\"rId6\" Type=\"" + rels + "/hyperlink\" Target=\"http://example.org/\" TargetMode=\"External\"/>"
            "</Relationships>"},
        {QStringLiteral("xl/sharedStrings.xml"), "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<si><t>простой</t></si>"
            "<si><r><rPr><b/></rPr><t>жир</t></r><r><t xml:space=\"preserve\"> и нет</t></r></si>"
            "<si><t>текст</t><rPh sb=\"0\" eb=\"1\"><t>чтение</t></rPh><phoneticPr fontId=\"1\"/></si>"
            "<si><t>строка_x000D_&#10;вторая _x005F_x000D_</t></si></sst>"},
        {QStringLiteral("xl/styles.xml"), "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<numFmts><numFmt numFmtId=\"164\" formatCode=\"[$-419]d mmmm yyyy;@\"/><numFmt numFmtId=\"165\" formatCode=\"#,##0.00&quot;р.&quot;\"/></numFmts>"
            "<cellStyleXfs><xf numFmtId=\"164\"/></cellStyleXfs>"
            "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"22\"/></cellXfs></styleSheet>"},
        // Part names are compared without regard to case.
        {QStringLiteral("xl/worksheets/Data.XML"), "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
            "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>99</v></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"b\"><v>1</v></c><c r=\"B2\" t=\"e\"><f>NA()</f><v>#N/A</v></c>"
            "<c r=\"C2\" s=\"1\"><v>0</v></c><c r=\"D2\" s=\"2\"><v>1234.5</v></c><c r=\"E2\" s=\"3\"><v>1462.75</v></c>"
            "<c r=\"F2\" t=\"d\"><v>2024-05-06T07:08:09</v></c></row>"
            "<row r=\"3\"><c r=\"A3\"><f>1+1</f></c><c r=\"B3\" t=\"str\"><f>A1</f><v>из формулы</v></c><c r=\"C3\" s=\"2\"/></row>"
            "<row r=\"40\"><c r=\"Z40\" s=\"2\"/></row>"
            "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells></worksheet>"},
        {QStringLiteral("xl/worksheets/second sheet.xml"), "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row><c t=\"inlineStr\"><is><r><t>в</t></r><r><t>торой</t></r></is></c></row></sheetData></worksheet>"},
    });

    const workbook::SheetRec sheets = ExcelToGrid::GetAllSheets(path);
    EXPECT_EQ(sheets.stSheet, QStringList({QStringLiteral("Данные"), QStringLiteral("Второй")})); // no chart sheet

    // With no sheet named, the first worksheet, Данные, is read.
    const workbook::SheetGrid &grid = read(path);
    // Row 40 holds only a styled cell with no value, so the grid stops at row 3.
    ASSERT_EQ(grid.rowCount(), 3); // a cell with a style and no value is not used
    // F2 is the rightmost cell with a value.
    ASSERT_EQ(grid.columnCount(), 6);
    // Row 1: rich-text runs are joined and the phonetic reading is dropped. _x000D_ becomes a CR
    // and &#10; a LF, while _x005F_ escapes the underscore, so a literal "_x000D_" stays. Shared
    // string index 99 does not exist and gives an empty cell.
    const QStringList expected[] = {
        {QStringLiteral("простой"), QStringLiteral("жир и нет"), QStringLiteral("текст"),
         QStringLiteral("строка\r\nвторая _x000D_"), QString(), QString()},
        {QStringLiteral("True"), QStringLiteral("#N/A"), QStringLiteral("01.01.1904"), QStringLiteral("1234,5"),
         QStringLiteral("02.01.1908 18:00:00"), QStringLiteral("06.05.2024 7:08:09")},
        {QString(), QStringLiteral("из формулы"), QString(), QString(), QString(), QString()},
    };
    // Row 2: the serial 0 with format 164 is 01.01.1904 in the 1904 system. Format 165 still shows
    // 1234.5 as a plain number. With built-in format 22, 1462.75 is 1461 days to 1908-01-01 plus
    // one more, at 18:00. A t="d" cell shows its ISO date without a leading zero on the hour. Row
    // 3: a formula with no cached value is empty, and a str cell shows its cached text.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid.cell(r, c), expected[r][c]) << "row " << r + 1 << " column " << c + 1;

    // The sheet name matches without regard to case, its inline runs are joined, and a row and
    // cell with no r attribute land at A1.
    EXPECT_EQ(read(path, QStringLiteral("второй")).cell(0, 0), QStringLiteral("второй"));
}

TEST_F(WorkbookFormats, OdsValuesParagraphsAndRepeats)
{
    const QString path = m_folder.file(QStringLiteral("details.ods"));
    // Three repeated header rows, a row of mixed types, 50000 empty full-width rows, a row with a
    // run of sevens, and a huge empty repeat at the end.
    const QByteArray content =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Т1\">"
        "<table:table-header-rows><table:table-row table:number-rows-repeated=\"3\">"
        "<table:table-cell office:value-type=\"string\"><text:p>повтор</text:p></table:table-cell></table:table-row></table:table-header-rows>"
        "<table:table-row>"
        "<table:table-cell office:value-type=\"time\" office:time-value=\"PT13H45M30S\"><text:p>01:45 PM</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>ИСТИНА</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"percentage\" office:value=\"0.15\"><text:p>15%</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"currency\" office:currency=\"UZS\" office:value=\"1500.5\"><text:p>1 500,50 сум</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><text:p>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>d"
        "<text:span>e<text:a>f</text:a></text:span></text:p><text:p>g</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>заметка</text:p></office:annotation><text:p>видно</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-01-15T10:30:00\"><text:p>15 янв</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"50000\"><table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell table:number-columns-repeated=\"9\" office:value-type=\"float\" office:value=\"7\"><text:p>7,00</text:p></table:table-cell>"
        "<table:covered-table-cell table:number-columns-repeated=\"16373\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"998520\"><table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>";
    writeZipFile(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                        {QStringLiteral("content.xml"), content}});

    // The table name Т1 is found from "т1", which differs in case.
    const workbook::SheetGrid &grid = read(path, QStringLiteral("т1"));
    // 3 header rows + 1 typed row + 50000 empty rows + the row of sevens = 50005.
    ASSERT_EQ(grid.rowCount(), 50005); // the empty repeats count as rows, the last one does not
    ASSERT_EQ(grid.columnCount(), 10);  // the run of sevens reaches column 11
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid.cell(r, 0), QStringLiteral("повтор"));
    // Times, dates and numbers come from the office: value attributes, not the shown text. text:s
    // c="3" becomes three spaces, a tab becomes \t, a line break \n, span and link text stays
    // inline, and paragraphs are joined by \n. The annotation's text is left out.
    const QStringList fourth = {QStringLiteral("13:45:30"), QStringLiteral("True"), QStringLiteral("0,15"),
                                QStringLiteral("1500,5"), QStringLiteral("a   b\tc\ndef\ng"), QStringLiteral("видно"),
                                QStringLiteral("15.01.2024 10:30:00")};
    for (int c = 0; c < fourth.size(); ++c)
        EXPECT_EQ(grid.cell(3, c), fourth[c]) << "column " << c + 1;
    // The row of sevens is at index 3 + 1 + 50000 = 50004, and its first two cells are empty.
    EXPECT_EQ(grid.cell(50004, 1), QString());
    for (int c = 2; c < 10; ++c)
        EXPECT_EQ(grid.cell(50004, c), "7");
}

TEST_F(WorkbookFormats, OdsTablesAreFoundWhereverTheirNamespaceIsDeclared)
{
    // Tables are found by scanning the bytes when the document element declares their
    // namespace (whatever its prefix), and by parsing the whole document otherwise.
    const auto content = [](const QByteArray &rootNs, const QByteArray &bodyNs, const QByteArray &t) {
        // The leading XML comment holds a table tag that the scan must not count. The first
        // table's name has escaped entities, and an attribute of that table holds '>'.
        return "<?xml version=\"1.0\"?><!-- <" + t + ":table " + t + ":name=\"comment\"> -->"
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
            " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"" + rootNs + "><office:body" + bodyNs + "><office:spreadsheet>"
            "<" + t + ":table " + t + ":name=\"Первый &amp; &gt;\" " + t + ":print-ranges=\"a>b\"><" + t + ":table-row><" + t + ":table-cell>"
            "<text:p>один</text:p></" + t + ":table-cell></" + t + ":table-row></" + t + ":table>"
            "<" + t + ":table " + t + ":name=\"Пустой\"/>"
            "<" + t + ":table " + t + ":name=\"Третий\"><" + t + ":table-row><" + t + ":table-cell/><" + t + ":table-cell>"
            "<text:p>три</text:p></" + t + ":table-cell></" + t + ":table-row></" + t + ":table>"
            "</office:spreadsheet></office:body></office:document-content>";
    };
    const QByteArray ns = " xmlns:%1=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";
    // onRoot declares the table namespace on the document element under the prefix tb. onBody
    // declares it only on office:body under the prefix table.
    const QByteArray onRoot = QByteArray(ns).replace("%1", "tb");
    const QByteArray onBody = QByteArray(ns).replace("%1", "table");
    int n = 0;
    for (const QByteArray &xml : {content(onRoot, {}, "tb"), content({}, onBody, "table")}) {
        const QString path = m_folder.file(QStringLiteral("t%1.ods").arg(++n));
        writeZipFile(path, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                            {QStringLiteral("content.xml"), xml}});
        // Entity escapes in names are decoded, "&amp; &gt;" becoming "& >".
        EXPECT_EQ(ExcelToGrid::GetAllSheets(path).stSheet,
                  QStringList({QStringLiteral("Первый & >"), QStringLiteral("Пустой"), QStringLiteral("Третий")}));
        EXPECT_EQ(read(path).cell(0, 0), QStringLiteral("один"));
        const workbook::SheetGrid &empty = read(path, QStringLiteral("пустой"));
        // A self-closing table still reads as one empty row.
        EXPECT_EQ(empty.rowCount(), 1);
        EXPECT_EQ(empty.cell(0, 0), QString());
        // The empty first cell keeps "три" in column 1.
        EXPECT_EQ(read(path, QStringLiteral("Третий")).cell(0, 1), QStringLiteral("три"));
    }
}

TEST_F(WorkbookFormats, BinaryXlsxIsNoWorkbookWeRead)
{
    const QString path = m_folder.file(QStringLiteral("book.xlsb"));
    // The package's office document is workbook.bin and not XML, so it must be rejected.
    writeZipFile(path, {
        {QStringLiteral("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {QStringLiteral("_rels/.rels"), "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\""
            " Target=\"xl/workbook.bin\"/></Relationships>"},
        {QStringLiteral("xl/workbook.bin"), QByteArray(100, '\x83')},
    });
    try {
        ExcelToGrid::GetAllSheets(path);
        FAIL();
    } catch (const workbook::WorkbookError &e) {
        // The .xlsb is refused as NotWorkbook, not as Damaged.
        EXPECT_EQ(e.reason(), workbook::WorkbookError::Reason::NotWorkbook);
    }
}

TEST_F(WorkbookFormats, XlsLogicalValuesErrorsAndInlineLabels)
{
    const QString path = m_folder.file(QStringLiteral("values.xls"));
    // The two BOF records differ only in their second field, the substream type.
    const QByteArray bofGlobals = record(0x0809, le16(0x0600) + le16(0x0005) + le16(0) + le16(0) + le32(0) + le32(0));
    const QByteArray bofSheet = record(0x0809, le16(0x0600) + le16(0x0010) + le16(0) + le16(0) + le32(0) + le32(0));
    // The leading count, 4, matches the length of "Data".
    const QByteArray name = QByteArray("\x04\x00", 2) + "Data";
    QByteArray globals = bofGlobals + record(0x0042, le16(1200));
    // The +4 skips the next record's header, so offsetAt points at the first field of its body,
    // the sheet's stream offset. It is written as 0 for now.
    const qsizetype offsetAt = globals.size() + 4;
    globals += record(0x0085, le32(0) + QByteArray(2, '\0') + name) + record(0x000A, {});

    // The three formula results share the FF FF closing bytes and differ in the first byte and,
    // for the boolean, the third.
    QByteArray errorResult(8, '\0');
    errorResult[0] = 2;
    errorResult[2] = 0x07;
    errorResult[6] = errorResult[7] = '\xFF';
    QByteArray boolResult = errorResult;
    boolResult[0] = 1;
    boolResult[2] = 1;
    QByteArray emptyResult = errorResult;
    emptyResult[0] = 3;
    const QByteArray formulaTail = le16(0) + le32(0) + le16(0);
    const QString wide = QStringLiteral("Ширина");
    // A 16-bit character count, a flag byte of 1, then each character as 16 bits. The "label"
    // record below uses a flag of 0 and one byte per character.
    QByteArray wideLabel = le16(static_cast<int>(wide.size())) + QByteArray(1, '\1');
    for (const QChar c : wide)
        wideLabel += le16(c.unicode());

    // The RK value is 123456 with its low two bits set, which reads as an integer divided by 100:
    // 1234,56. XF 77 is missing from the globals, yet the cell is still read.
    const QByteArray sheet = bofSheet
        + record(0x0205, cellHead(0, 0) + QByteArray("\x01\x00", 2))     // TRUE
        + record(0x0205, cellHead(0, 1) + QByteArray("\x24\x01", 2))     // #NUM!
        + record(0x0006, cellHead(0, 2) + errorResult + formulaTail)     // =1/0
        + record(0x0006, cellHead(0, 3) + boolResult + formulaTail)      // =1=1
        + record(0x0006, cellHead(0, 4) + emptyResult + formulaTail)     // =""
        + record(0x0204, cellHead(1, 0) + QByteArray("\x05\x00\x00", 3) + "label")
        + record(0x0204, cellHead(1, 1) + wideLabel)
        + record(0x027E, cellHead(1, 2, 77) + le32((123456u << 2) | 3u)) // 1234,56 with an XF that does not exist
        + record(0x0203, cellHead(255, 0) + QByteArray(8, '\0'))        // row 256: zero
        + record(0x000A, {});
    QByteArray stream = globals + sheet;
    // The sheet's BOF begins right after the globals, so globals.size() is patched into the
    // placeholder at offsetAt.
    qToLittleEndian<quint32>(static_cast<quint32>(globals.size()), stream.data() + offsetAt);
    writeOleFile(path, {{QStringLiteral("Workbook"), stream}});

    const workbook::SheetGrid &grid = read(path);
    // The cell at row index 255 makes the grid 256 rows tall.
    ASSERT_EQ(grid.rowCount(), 256);
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(grid.cell(0, 0), "True");
    EXPECT_EQ(grid.cell(0, 1), "#NUM!");
    EXPECT_EQ(grid.cell(0, 2), "#DIV/0!");
    EXPECT_EQ(grid.cell(0, 3), "True");
    // A formula that returns an empty string gives an empty cell.
    EXPECT_EQ(grid.cell(0, 4), QString());
    EXPECT_EQ(grid.cell(1, 0), "label");
    EXPECT_EQ(grid.cell(1, 1), wide);
    EXPECT_EQ(grid.cell(1, 2), "1234,56");
    EXPECT_EQ(grid.cell(255, 0), "0");
}
