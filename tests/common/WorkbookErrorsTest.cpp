/*
 * Checks how ExcelToGrid fails on bad input. Each bad file must throw a WorkbookError with the
 * expected Reason and a message naming the file in native separators. A good grid read beforehand
 * must stay as it was, and nothing may go to the interaction object. Listing sheets must fail the
 * same way, unless only one sheet's part is broken. Other tests check the exact Russian messages,
 * that the format is told from the content, and that a missing sheet is reported as a message with
 * the row count cleared.
 */
#include "FileBytes.h"
#include "ContainerFiles.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "XlsFixtureWriter.h"
#include "XlsxFixtureWriters.h"
#include "common/workbook/ExcelToGrid.h"
#include "common/workbook/WorkbookError.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace fixtures;
using workbook::ExcelToGrid;
using workbook::WorkbookError;
using Reason = workbook::WorkbookError::Reason;

namespace {

// Three files saved in the three formats, used both as good input and as bytes to damage.
const QString loPlainXlsx = sourceFile(QStringLiteral("tests/fixtures/workbooks/lo-plain.xlsx"));
const QString loPlainXls = sourceFile(QStringLiteral("tests/fixtures/workbooks/lo-plain.xls"));
const QString loPlainOds = sourceFile(QStringLiteral("tests/fixtures/workbooks/lo-plain.ods"));

class WorkbookErrors : public ::testing::Test
{
protected:
    // Reads a good sheet first, then expects path to fail for reason, naming the file,
    // with the grid of the good read left as it was. Listing the sheets fails too
    // unless only a sheet's own part is broken.
    void expectFailure(const QString &path, Reason reason, bool listingFails = true)
    {
        // A good read first gives the grid that the failing read must leave untouched.
        ASSERT_TRUE(m_reader.ReadToGrid(loPlainXlsx, QStringLiteral("Узкий"), m_ui));
        const workbook::SheetGrid before = m_reader.sgExcel();
        try {
            m_reader.ReadToGrid(path, QString(), m_ui);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const WorkbookError &e) {
            EXPECT_EQ(e.reason(), reason) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
        }
        // The grid is compared whole, so a failed read must neither clear it nor leave it half
        // filled.
        EXPECT_EQ(m_reader.sgExcel(), before);
        if (listingFails)
            EXPECT_THROW(ExcelToGrid::GetAllSheets(path), WorkbookError) << path.toStdString();
        else
            EXPECT_EQ(ExcelToGrid::GetAllSheets(path).kol, 5);
        // Failures are thrown, never shown through the scripted interaction.
        EXPECT_TRUE(m_ui.messages.empty());
    }

    // A fixed comma and date format keep cell texts such as "1,5" the same on every machine.
    ScopedRegionalFormat m_format{u',', QStringLiteral("dd.MM.yyyy")};
    TempFolder m_folder;
    ScriptedInteraction m_ui;
    ExcelToGrid m_reader;
};

} // namespace

TEST_F(WorkbookErrors, MessagesNameTheFileInRussian)
{
    const QString path = m_folder.file(QStringLiteral("нет.xlsx"));
    try {
        ExcelToGrid::GetAllSheets(path);
        FAIL();
    } catch (const WorkbookError &e) {
        // A file that does not exist gives the "not found" text, with the path exactly as it was
        // passed.
        EXPECT_EQ(e.message(), QStringLiteral("Файл \"%1\" не найден.").arg(path));
    }
    writeBytes(m_folder.file(QStringLiteral("a.xlsx")), "not a workbook at all");
    try {
        ExcelToGrid::GetAllSheets(m_folder.file(QStringLiteral("a.xlsx")));
        FAIL();
    } catch (const WorkbookError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Файл \"%1\" не является книгой Excel (.xlsx, .xls) или OpenDocument (.ods).")
                                   .arg(m_folder.file(QStringLiteral("a.xlsx"))));
    }
}

TEST_F(WorkbookErrors, MissingUnreadableOrNoWorkbook)
{
    // A missing file gives Missing, and a folder named like a workbook gives Unreadable. An empty
    // file, an HTML page, a zip without workbook parts and an OLE2 file holding only a
    // WordDocument stream each give NotWorkbook.
    expectFailure(m_folder.file(QStringLiteral("missing.xlsx")), Reason::Missing);
    QDir(m_folder.path()).mkdir(QStringLiteral("folder.xls"));
    expectFailure(m_folder.file(QStringLiteral("folder.xls")), Reason::Unreadable);
    writeBytes(m_folder.file(QStringLiteral("empty.xlsx")), {});
    expectFailure(m_folder.file(QStringLiteral("empty.xlsx")), Reason::NotWorkbook);
    writeBytes(m_folder.file(QStringLiteral("page.xls")), "<html><body><table><tr><td>1</td></tr></table></body></html>");
    expectFailure(m_folder.file(QStringLiteral("page.xls")), Reason::NotWorkbook);
    writeZipFile(m_folder.file(QStringLiteral("other.xlsx")), {{QStringLiteral("readme.txt"), "text"}});
    expectFailure(m_folder.file(QStringLiteral("other.xlsx")), Reason::NotWorkbook);
    writeOleFile(m_folder.file(QStringLiteral("letter.xls")), {{QStringLiteral("WordDocument"), QByteArray(600, 'x')}});
    expectFailure(m_folder.file(QStringLiteral("letter.xls")), Reason::NotWorkbook);
}

TEST_F(WorkbookErrors, DamagedFiles)
{
    const QByteArray xlsx = fileBytes(loPlainXlsx);
    // Half of a valid .xlsx: the zip is cut short.
    writeBytes(m_folder.file(QStringLiteral("cut.xlsx")), xlsx.left(xlsx.size() / 2));
    expectFailure(m_folder.file(QStringLiteral("cut.xlsx")), Reason::Damaged);

    // A byte changed inside the compressed first sheet: inflating or its CRC fails.
    QByteArray flipped = xlsx;
    // The entry's name is found in the zip bytes, and the byte 200 past it is flipped.
    const qsizetype sheet = flipped.indexOf("xl/worksheets/sheet1.xml");
    ASSERT_GT(sheet, 0);
    flipped[sheet + 200] = static_cast<char>(flipped[sheet + 200] ^ 0x5A);
    writeBytes(m_folder.file(QStringLiteral("flipped.xlsx")), flipped);
    // The workbook part is intact here, so listing the sheets still succeeds.
    expectFailure(m_folder.file(QStringLiteral("flipped.xlsx")), Reason::Damaged, false);

    // workbook.xml is never closed, so it fails as XML and the package counts as Damaged, not
    // NotWorkbook.
    writeZipFile(m_folder.file(QStringLiteral("badxml.xlsx")), {
        {QStringLiteral("[Content_Types].xml"), "<Types/>"},
        {QStringLiteral("xl/workbook.xml"), "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets>"},
    });
    expectFailure(m_folder.file(QStringLiteral("badxml.xlsx")), Reason::Damaged);

    const QByteArray ods = fileBytes(loPlainOds);
    // The .ods loses its last 300 bytes.
    writeBytes(m_folder.file(QStringLiteral("cut.ods")), ods.left(ods.size() - 300));
    expectFailure(m_folder.file(QStringLiteral("cut.ods")), Reason::Damaged);

    const QByteArray xls = fileBytes(loPlainXls);
    writeBytes(m_folder.file(QStringLiteral("cut.xls")), xls.left(xls.size() / 2));
    expectFailure(m_folder.file(QStringLiteral("cut.xls")), Reason::Damaged);

    // A workbook stream that ends inside a record.
    const QByteArray bof("\x09\x08\x10\x00\x00\x06\x05\x00\xBB\x0D\xCC\x07\x00\x00\x00\x00\x06\x00\x00\x00", 20);
    // The short stream is wrapped in an OLE2 file under the name Workbook.
    writeOleFile(m_folder.file(QStringLiteral("short.xls")), {{QStringLiteral("Workbook"), bof + QByteArray("\x85\x00\x40\x00\x01", 5)}});
    expectFailure(m_folder.file(QStringLiteral("short.xls")), Reason::Damaged);
}

TEST_F(WorkbookErrors, EncryptedWorkbooks)
{
    // The fixture writer produces an encrypted .xls of the estimate workbook.
    writeXls(plainEstimateWorkbook(), m_folder.file(QStringLiteral("locked.xls")), {.encrypted = true});
    expectFailure(m_folder.file(QStringLiteral("locked.xls")), Reason::Encrypted);

    // A password-protected .xlsx is an OLE2 file holding the encrypted package.
    writeOleFile(m_folder.file(QStringLiteral("locked.xlsx")), {{QStringLiteral("EncryptionInfo"), QByteArray(200, '\x04')},
                                                               {QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x17')}});
    // The two streams hold only filler bytes, and finding them is enough to report Encrypted.
    expectFailure(m_folder.file(QStringLiteral("locked.xlsx")), Reason::Encrypted);

    // The manifest gives content.xml encryption data, so the filler content is reported as
    // Encrypted rather than Damaged.
    writeZipFile(m_folder.file(QStringLiteral("locked.ods")), {
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("META-INF/manifest.xml"),
         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
         "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AAAA\"/>"
         "</manifest:file-entry></manifest:manifest>"},
        {QStringLiteral("content.xml"), QByteArray(400, '\x33')},
    });
    expectFailure(m_folder.file(QStringLiteral("locked.ods")), Reason::Encrypted);
}

TEST_F(WorkbookErrors, FormatIsToldByContentNotByName)
{
    // Each good file is copied under a wrong extension or none at all.
    const std::pair<QString, QString> renamed[] = {
        {loPlainXlsx, QStringLiteral("xlsx-as.xls")},
        {loPlainXls, QStringLiteral("xls-as.xlsx")},
        {loPlainOds, QStringLiteral("ods-as.xlsx")},
        {loPlainXls, QStringLiteral("no-extension")},
    };
    for (const auto &[source, name] : renamed) {
        ASSERT_TRUE(QFile::copy(source, m_folder.file(name)));
        ASSERT_TRUE(m_reader.ReadToGrid(m_folder.file(name), QString(), m_ui)) << name.toStdString();
        // The same cell and row count come out of every copy, so each one was read as its real
        // format.
        EXPECT_EQ(m_reader.sgExcel().cell(12, 4), "1,5") << name.toStdString();
        EXPECT_EQ(m_reader.maxRow(), 21) << name.toStdString();
    }
}

TEST_F(WorkbookErrors, F5WithNeitherSheetIsToldLikeAnyMissingSheet)
{
    const QString path = m_folder.file(QStringLiteral("book.xlsx"));
    writeXlsxInline({{{QStringLiteral("Лист1"), {text(1, 1, QStringLiteral("x"))}}}}, path);
    // A missing sheet is not thrown: ReadToGrid returns false and reports the sheet through the
    // interaction object.
    EXPECT_FALSE(m_reader.ReadToGrid(path, QStringLiteral("F5"), m_ui));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Не найдена в файле закладка \"F5\""));
    // Unlike a thrown failure, a missing sheet leaves the row count at 0.
    EXPECT_EQ(m_reader.maxRow(), 0);
}
