/*
 * Opens a workbook by its first eight bytes: the OLE signature leads to the binary reader, a zip
 * header to a package test that picks the OpenDocument or SpreadsheetML reader, and anything else
 * is rejected. The constructed reader must already have listed at least one sheet. Reading a sheet
 * goes through the subclass's readSheet into a fresh SheetGridBuilder.
 */
#include "common/workbook/Workbook.h"

#include "common/workbook/OdsWorkbook.h"
#include "common/workbook/SheetGridBuilder.h"
#include "common/workbook/WorkbookError.h"
#include "common/workbook/XlsWorkbook.h"
#include "common/workbook/XlsxWorkbook.h"
#include "common/workbook/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

namespace workbook {

namespace {

const QByteArray oleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
const QByteArray zipSignature("PK\x03\x04", 4);

bool isOdsPackage(const ZipPackage &package)
{
    // A mimetype entry decides alone; without one, a package with content.xml and no
    // [Content_Types].xml is taken as OpenDocument.
    if (package.contains(QStringLiteral("mimetype")))
        return package.read(QStringLiteral("mimetype")).trimmed().startsWith("application/vnd.oasis.opendocument.spreadsheet");
    return package.contains(QStringLiteral("content.xml")) && !package.contains(QStringLiteral("[Content_Types].xml"));
}

} // namespace

std::unique_ptr<Workbook> Workbook::open(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw WorkbookError(WorkbookError::Reason::Missing, path);
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw WorkbookError(WorkbookError::Reason::Unreadable, path);
    // A file shorter than eight bytes never equals the OLE signature and falls through to the zip
    // test or rejection.
    const QByteArray head = file.read(8);
    file.close();

    std::unique_ptr<Workbook> book;
    if (head == oleSignature) {
        book = std::make_unique<XlsWorkbook>(path);
    } else if (head.startsWith(zipSignature)) {
        auto package = std::make_unique<ZipPackage>(path);
        if (isOdsPackage(*package))
            book = std::make_unique<OdsWorkbook>(path, std::move(package));
        else if (package->contains(QStringLiteral("[Content_Types].xml")) || package->contains(QStringLiteral("_rels/.rels")))
            book = std::make_unique<XlsxWorkbook>(path, std::move(package));
        else
            throw WorkbookError(WorkbookError::Reason::NotWorkbook, path);
    } else {
        throw WorkbookError(WorkbookError::Reason::NotWorkbook, path);
    }
    if (book->m_sheetNames.isEmpty())
        throw WorkbookError(WorkbookError::Reason::NoSheets, path);
    return book;
}

bool Workbook::ActivateSheet(const QString &name)
{
    // Compares lowercase copies; when names differ only in case, the first match wins.
    const QString wanted = name.toLower();
    for (int i = 0; i < m_sheetNames.size(); ++i) {
        if (m_sheetNames[i].toLower() == wanted) {
            m_activeSheet = i;
            return true;
        }
    }
    return false;
}

SheetGrid Workbook::readActiveSheet()
{
    SheetGridBuilder cells;
    // A fresh builder per read, so nothing carries over from a sheet read earlier.
    readSheet(m_activeSheet, cells);
    return cells.finish();
}

void Workbook::damaged() const
{
    throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
}

} // namespace workbook
