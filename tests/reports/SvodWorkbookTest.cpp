/*
 * Tests the summary workbook writer. SendSvodToFile places an .xlsx under the result folder, and a
 * second call with a rebuilt summary rewrites that same file. WriteSvodWorkbook writes to a path
 * it is given. Cells are read two ways: through workbook::Workbook's grid for the first ten
 * columns, and through SheetCells, which reads the package's sheet XML and shared strings directly
 * for columns K to N, merges, page setup and row attributes. The fixture's build, done, work, line
 * and smeta supply the data.
 */
#include "SvodFixture.h"
#include "common/workbook/Workbook.h"
#include "common/workbook/ZipPackage.h"
#include "reports/ResultFiles.h"
#include "reports/SvodWorkbook.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A cell of the summary sheet by its reference ("M11"), read from the package: the sheet
// reader keeps the ten columns of an estimate only.
class SheetCells
{
public:
    // Reads sheet1.xml once as text and collects the shared strings in document order, so that a
    // shared cell's <v> index n maps to strings[n].
    explicit SheetCells(const QString &path)
    {
        const workbook::ZipPackage package(path);
        sheet = QString::fromUtf8(package.read(QStringLiteral("xl/worksheets/sheet1.xml")));
        // The lazy .*? stops each match at the first </t></si>, giving one item per match instead
        // of one match spanning every item; static, so it is compiled once.
        static const QRegularExpression item(QStringLiteral("<si><t[^>]*>(.*?)</t></si>"));
        for (const auto &m : item.globalMatch(QString::fromUtf8(package.read(QStringLiteral("xl/sharedStrings.xml")))))
            strings << m.captured(1);
    }
    // Finds the first <c> whose r attribute is exactly ref: the closing quote in the pattern keeps
    // "M1" from matching r="M11". Group 1 holds the other attributes and group 2 the optional <v>
    // text. A cell that is absent, or has no <v>, gives an empty string.
    QString operator[](const QString &ref) const
    {
        const QRegularExpression cell(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(ref));
        const auto m = cell.match(sheet);
        if (!m.hasMatch())
            return {};
        // t="s" marks the value as an index into the shared strings, e.g. <v>3</v> reads as
        // strings[3]; any other cell returns its <v> text as written.
        const bool shared = m.captured(1).contains(QStringLiteral("t=\"s\""));
        // QStringList::value gives an empty string for an index outside the list.
        return shared ? strings.value(m.captured(2).toInt()) : m.captured(2);
    }
    // Kept public so tests can search the raw sheet XML for merges, page setup and row attributes.
    QString sheet;
    QStringList strings;
};

using SvodWorkbookTest = SvodFixture;

TEST_F(SvodWorkbookTest, WorkbookBeforeAndAfterTheRebuild)
{
    // The 12 recorded here later shows up in the month column (H11) and in K11 of the rebuilt
    // sheet.
    done(akt, 12);
    ExcelAktInfoRec info;
    info.StrKod = QStringLiteral("1");
    info.StrNum = QStringLiteral("7");
    info.StrName = QStringLiteral("ШКОЛА");
    info.ObjectKod = QStringLiteral("2");
    info.ObjectNum = QStringLiteral("1");
    info.ObjectName = QStringLiteral("КОРПУС А");
    // Ties the header record to the fixture's estimate, so both builds describe the same estimate.
    info.SmetaKod = QString::number(smeta);
    info.SmetaNum = QStringLiteral("1");
    info.SmetaName = QStringLiteral("ФУНДАМЕНТЫ");
    const QString result = folder.file(QStringLiteral("RESULT"));

    // build(false) gives a summary with no line rows: the sheet holds the heading rows and the
    // ИТОГО row only, 11 rows with ИТОГО at index 10.
    const QString path = SendSvodToFile(build(false), info, result);
    EXPECT_EQ(QFileInfo(path).suffix(), QStringLiteral("xlsx"));
    EXPECT_TRUE(QFileInfo(path).path().startsWith(result));
    auto book = workbook::Workbook::open(path);
    EXPECT_EQ(book->sheetNames(), QStringList{QStringLiteral("Свод")});
    // Grid coordinates are zero-based (row, column): cell(8, 7) is H9, the heading of the first
    // month column.
    workbook::SheetGrid empty = book->readActiveSheet();
    EXPECT_EQ(empty.cell(0, 0), QStringLiteral("ОБЪЕКТ: КОРПУС А"));
    EXPECT_EQ(empty.cell(1, 0), QStringLiteral("СМЕТА: ФУНДАМЕНТЫ"));
    EXPECT_EQ(empty.cell(5, 0), QStringLiteral("СРАВНИТЕЛЬНАЯ ВЕДОМОСТЬ ВЫПОЛНЕННЫХ РАБОТ"));
    EXPECT_EQ(empty.cell(8, 2), QStringLiteral("Наименование"));
    EXPECT_EQ(empty.cell(8, 7), QStringLiteral("МАРТ"));
    EXPECT_EQ(empty.cell(9, 9), QStringLiteral("Сумма"));
    // Columns K to N lie past the ten columns the grid reader keeps, so they are read from the
    // XML.
    const SheetCells emptyCells(path);
    EXPECT_EQ(emptyCells[QStringLiteral("K9")], QStringLiteral("Всего выполненно"));
    EXPECT_EQ(emptyCells[QStringLiteral("M9")], QStringLiteral("Разница"));
    EXPECT_EQ(emptyCells[QStringLiteral("N10")], QStringLiteral("Сумма"));
    EXPECT_EQ(empty.cell(10, 2), QStringLiteral("ИТОГО"));
    EXPECT_EQ(empty.rowCount(), 11);

    // Called again with the full build, the writer returns the same path and replaces the file
    // there.
    const QString again = SendSvodToFile(build(), info, result);
    EXPECT_EQ(again, path);
    const workbook::SheetGrid full = workbook::Workbook::open(path)->readActiveSheet();
    EXPECT_EQ(full.cell(5, 0), QStringLiteral("СРАВНИТЕЛЬНАЯ ВЕДОМОСТЬ ВЫПОЛНЕННЫХ РАБОТ"));
    // The line now takes row index 10; its resource rows follow at 11 to 13, which pushes ИТОГО
    // down to index 14 (row 15).
    EXPECT_EQ(full.cell(10, 0), QStringLiteral("12"));
    EXPECT_EQ(full.cell(10, 1), QStringLiteral("E1-1-1"));
    EXPECT_EQ(full.cell(11, 0), QStringLiteral("12.1"));
    // The leading zero of the code survives, so the code is stored as text rather than as a
    // number.
    EXPECT_EQ(full.cell(13, 1), QStringLiteral("021953"));
    EXPECT_EQ(full.cell(10, 7).toDouble(), 12);
    // 1200 for 12 done means 100 per unit, which is the figure the difference column below is
    // built on.
    EXPECT_EQ(full.cell(10, 9).toDouble(), 1200);
    EXPECT_EQ(full.cell(14, 2), QStringLiteral("ИТОГО"));
    // The totals add the line rows only: the resources have no type letter.
    EXPECT_EQ(full.cell(14, 9).toDouble(), 1200);
    const SheetCells cells(path);
    EXPECT_EQ(cells[QStringLiteral("K11")].toDouble(), 12);   // done in all
    // A difference of 2 at 100 per unit gives the 200 in N11.
    EXPECT_EQ(cells[QStringLiteral("M11")].toDouble(), 2);    // beyond the estimate
    EXPECT_EQ(cells[QStringLiteral("N11")].toDouble(), 200);
    // Column L of the totals row equals J15 (1200), because the line is the only row added.
    EXPECT_EQ(cells[QStringLiteral("L15")].toDouble(), 1200); // totals
    EXPECT_EQ(cells[QStringLiteral("N15")].toDouble(), 200);
    // Merges: the title across A6:N6, the number column over both heading rows, each month heading
    // over its three columns, and the K:L and M:N pairs.
    for (const char *merged : {"A6:N6", "A9:A10", "H9:J9", "K9:L9", "M9:N9"})
        EXPECT_TRUE(cells.sheet.contains(QStringLiteral("<mergeCell ref=\"%1\"").arg(QLatin1String(merged)))) << merged;
    EXPECT_TRUE(cells.sheet.contains(QStringLiteral("<pageSetup paperSize=\"9\" orientation=\"landscape\"")));
    EXPECT_TRUE(cells.sheet.contains(QStringLiteral("Программный комплекс Kamdor")));
    // Row 9 spans all 14 columns (A to N) and has an explicit height of 30.
    EXPECT_TRUE(cells.sheet.contains(QStringLiteral("<row r=\"9\" spans=\"1:14\" ht=\"30\"")));
}

// Printed, the month columns go on further pages: each repeats the two heading rows
// and the number, code and name columns; a name that wraps gets a row as tall as its lines.
TEST_F(SvodWorkbookTest, WorkbookPrintsItsTitlesOnEveryPageAndFitsWrappedNames)
{
    const QString name = QStringLiteral("РАЗРАБОТКА ГРУНТА В ОТВАЛ ЭКСКАВАТОРАМИ НА ГУСЕНИЧНОМ ХОДУ С КОВШОМ "
                                        "ВМЕСТИМОСТЬЮ 0,65 М3, ГРУППА ГРУНТОВ 2, С ПОГРУЗКОЙ В АВТОСАМОСВАЛЫ");
    // Replaces the fixture line's name in AKT_RAB and commits, so build() reads the long name.
    work->execute(QStringLiteral("UPDATE AKT_RAB SET NAME = ? WHERE KOD = ?"), {name, int32_t(line)});
    work->commit();
    const QString path = folder.file(QStringLiteral("svod.xlsx"));
    // With empty header parts the workbook is written straight to path, with no name derived from
    // the result folder.
    WriteSvodWorkbook(build(), {}, {}, path);

    // Print titles are a defined name in workbook.xml: columns A:C and rows 9:10 repeat on every
    // printed page.
    const QString book = QString::fromUtf8(workbook::ZipPackage(path).read(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(book.contains(QStringLiteral("_xlnm.Print_Titles")) && book.contains(QStringLiteral("$A:$C")) &&
                book.contains(QStringLiteral("$9:$10")))
        << book.toStdString();
    const SheetCells cells(path);
    // Row 11 is the line row; customHeight="1" marks its ht as a height set by the writer rather
    // than a default.
    const QRegularExpressionMatch row =
        QRegularExpression(QStringLiteral("<row r=\"11\"[^>]* ht=\"([\\d.]+)\" customHeight=\"1\"")).match(cells.sheet);
    ASSERT_TRUE(row.hasMatch()) << cells.sheet.left(3000).toStdString();
    // At 11.25 per line, three lines need at least 33.75.
    EXPECT_GE(row.captured(1).toDouble(), 3 * 11.25); // a bold name of 140 characters in 300 pixels: three lines
    // Row 12, a resource with a short name, has no ht attribute after its spans.
    EXPECT_FALSE(cells.sheet.contains(QStringLiteral("<row r=\"12\" spans=\"1:14\" ht=")));  // a short one keeps its height
}

TEST_F(SvodWorkbookTest, WorkbookThatCannotBeWrittenIsTold)
{
    // A plain file named "file" makes "file/svod.xlsx" a path that cannot be created, so the write
    // fails and reports this as AppError.
    const QString blocked = folder.file(QStringLiteral("file"));
    QFile(blocked).open(QIODevice::WriteOnly);
    EXPECT_THROW(WriteSvodWorkbook(build(), {}, {}, blocked + QStringLiteral("/svod.xlsx")), AppError);
}

} // namespace
