#include "OdsWorkbook.h"

#include "WorkbookError.h"
#include "ZipPackage.h"

#include <QXmlStreamReader>

namespace workbook {

OdsWorkbook::OdsWorkbook(const QString &path, std::unique_ptr<ZipPackage> package)
    : Workbook(path), m_package(std::move(package))
{
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    if (m_package->contains(manifest) && m_package->read(manifest).contains("encryption-data"))
        throw WorkbookError(WorkbookError::Reason::Encrypted, path);
    m_content = m_package->read(QStringLiteral("content.xml"));
    if (!ods::readSheetNames(m_content, m_sheetNames))
        damaged();
}

OdsWorkbook::~OdsWorkbook() = default;

void OdsWorkbook::readSheet(int index, SheetGridBuilder &cells)
{
    if (!ods::readSheet(m_content, index, cells))
        damaged();
}

} // namespace workbook
