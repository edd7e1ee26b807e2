#include "ZipPackage.h"

#include "WorkbookError.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace workbook {

ZipPackage::ZipPackage(const QString &path) : m_path(path), m_zip(std::make_unique<QuaZip>(path))
{
    if (!m_zip->open(QuaZip::mdUnzip))
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    const QStringList names = m_zip->getFileNameList();
    if (m_zip->getZipError() != UNZ_OK)
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    for (const QString &name : names)
        m_entries.insert(key(name), name);
}

ZipPackage::~ZipPackage() = default;

QString ZipPackage::key(const QString &partName)
{
    QString k = partName.toLower();
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    return k;
}

bool ZipPackage::contains(const QString &partName) const
{
    return m_entries.contains(key(partName));
}

QByteArray ZipPackage::read(const QString &partName) const
{
    const auto entry = m_entries.constFind(key(partName));
    if (entry == m_entries.cend() || !m_zip->setCurrentFile(*entry, QuaZip::csSensitive))
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    const qint64 expected = file.usize();
    QByteArray data = file.readAll();
    file.close(); // checks the CRC
    if (file.getZipError() != UNZ_OK || (expected >= 0 && data.size() != expected))
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    return data;
}

} // namespace workbook
