#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <memory>

namespace workbook {

// A part read as it is inflated, so that a large sheet is never held whole.
// failed() tells, after reading, whether the data was broken.
class ZipPartDevice : public QIODevice
{
public:
    ZipPartDevice(void *zip, quint64 size);
    ~ZipPartDevice() override;
    bool isSequential() const override { return true; }
    // Readers take a sequential device with nothing available for ended.
    qint64 bytesAvailable() const override;
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    void *m_zip;
    quint64 m_left; // bytes the entry says are still to come
    bool m_open = true;
    bool m_failed = false;
};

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
    // The part to read as it comes; one at a time. Throws WorkbookError (damaged) when it is missing.
    std::unique_ptr<ZipPartDevice> open(const QString &partName) const;

private:
    struct Entry
    {
        quint64 directoryOffset; // where minizip finds the entry again
        quint64 fileNumber;
        quint64 size;
    };

    static QString key(const QString &partName);
    const Entry &openEntry(const QString &partName) const;

    QString m_path;
    void *m_zip = nullptr;
    QHash<QString, Entry> m_entries; // by key
};

} // namespace workbook
