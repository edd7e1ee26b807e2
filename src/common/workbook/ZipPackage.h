#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace workbook {

// The parts of a zip container (.xlsx, .ods), found by name without regard to
// case, to a leading "/" or to "\" separators, as package part names are compared.
// Read through the system's minizip, the zip library libxlsxwriter loads too.
class ZipPackage
{
public:
    // Throws WorkbookError (damaged) when the file is no readable zip.
    explicit ZipPackage(const QString &path);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool contains(const QString &partName) const;
    // The whole part; throws WorkbookError (damaged) when it is missing or fails its checksum.
    QByteArray read(const QString &partName) const;

private:
    struct Entry
    {
        quint64 directoryOffset; // where minizip finds the entry again
        quint64 fileNumber;
        quint64 size;
    };

    static QString key(const QString &partName);

    QString m_path;
    void *m_zip = nullptr;
    QHash<QString, Entry> m_entries; // by key
};

} // namespace workbook
