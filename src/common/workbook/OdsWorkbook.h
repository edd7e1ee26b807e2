#pragma once

#include "Workbook.h"

#include <QByteArray>
#include <memory>

namespace workbook {

class ZipPackage;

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
};

namespace ods {
bool readSheetNames(const QByteArray &content, QStringList &out);
// The cells of the table at index; rows and columns repeated empty are skipped, not expanded.
bool readSheet(const QByteArray &content, int index, SheetGridBuilder &cells);
} // namespace ods

} // namespace workbook
