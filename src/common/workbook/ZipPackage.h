#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class QuaZip;

namespace workbook {

// The parts of a zip container (.xlsx, .ods), found by name without regard to
// case or to a leading "/" or "\" separators, as package part names are compared.
class ZipPackage
{
public:
    // Throws WorkbookError (damaged) when the file is no readable zip.
    explicit ZipPackage(const QString &path);
    ~ZipPackage();

    bool contains(const QString &partName) const;
    // The whole part; throws WorkbookError (damaged) when it is missing or fails its checksum.
    QByteArray read(const QString &partName) const;

private:
    static QString key(const QString &partName);

    QString m_path;
    std::unique_ptr<QuaZip> m_zip;
    QHash<QString, QString> m_entries; // key -> name in the zip
};

} // namespace workbook
