#pragma once

#include "common/workbook/Workbook.h"

#include <QByteArray>
#include <QIODevice>
#include <memory>
#include <vector>

namespace workbook {

class ZipPackage;

namespace ods {

// Where the tables of content.xml lie, found by a scan of its bytes, so that the
// XML reader parses the chosen table only and not every table before it.
struct ContentLayout
{
    struct Table
    {
        QString name;
        qsizetype begin; // the bytes of the table element
        qsizetype end;
    };
    QByteArray rootStart; // the document element's start tag, with its namespace declarations
    QByteArray rootEnd;
    std::vector<Table> tables;
};

// False when the scan cannot tell, as when the table namespace is declared below the document element.
bool scanContent(const QByteArray &content, ContentLayout &layout);

// The parse of the whole document, for when the scan cannot tell.
bool readSheetNames(QIODevice &content, QStringList &out);
// The cells of the table at index; rows and columns repeated empty are skipped, not expanded.
// Qt's XML reader is much faster fed from a device than given a whole array.
bool readSheet(QIODevice &content, int index, SheetGridBuilder &cells);

} // namespace ods

// An OpenDocument spreadsheet (.ods): its tables are the sheets.
class OdsWorkbook : public Workbook
{
public:
    OdsWorkbook(const QString &path, std::unique_ptr<ZipPackage> package);
    ~OdsWorkbook() override;

protected:
    void readSheet(int index, SheetGridBuilder &cells) override;

private:
    std::unique_ptr<ZipPackage> m_package;
    QByteArray m_content; // content.xml
    ods::ContentLayout m_layout;
    bool m_scanned = false;
};

} // namespace workbook
