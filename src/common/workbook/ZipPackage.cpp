/*
 * Wraps one minizip handle over a zip file. The constructor walks the central directory once and
 * records each entry's directory position, number and uncompressed size under a normalised key, so
 * later lookups jump straight to the entry. read() inflates a whole entry into memory and checks
 * its length and CRC. open() positions the same handle and hands it to a ZipPartDevice that
 * inflates on demand and reports failure afterwards. All of them share the handle's single current
 * file, so only one part can be read at a time.
 */
#include "common/workbook/ZipPackage.h"

#include "common/workbook/WorkbookError.h"

#include <QFile>

#include <algorithm>

#include <minizip/unzip.h>

namespace workbook {

namespace {

// 1024 × 1024 × 1024 = 1,073,741,824 bytes. openEntry refuses any entry declaring more, which
// bounds the buffer read() allocates.
constexpr quint64 largestPart = 1024ull * 1024 * 1024;

} // namespace

ZipPackage::ZipPackage(const QString &path) : m_path(path)
{
    // QFile::encodeName gives the path in the local 8-bit file name encoding that minizip expects.
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip)
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    // The walk stops on the end of the list or on any other non-OK status, so an error between
    // entries just ends the listing.
    for (int status = unzGoToFirstFile(m_zip); status == UNZ_OK; status = unzGoToNextFile(m_zip)) {
        unz_file_info64 info{};
        char name[1024];
        unz64_file_pos position{};
        // The handle is closed here because the destructor does not run when a constructor throws.
        if (unzGetCurrentFileInfo64(m_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzGetFilePos64(m_zip, &position) != UNZ_OK) {
            unzClose(m_zip);
            throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
        }
        // Bit 11 (0x800) of the general-purpose flag marks a UTF-8 name; otherwise the bytes are
        // taken as Latin-1.
        const bool utf8 = (info.flag & 0x800) != 0;
        const QString entryName = utf8 ? QString::fromUtf8(name) : QString::fromLatin1(name);
        // QHash::insert replaces, so among names with the same key the entry listed last is the
        // one found.
        m_entries.insert(key(entryName), {position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size});
    }
}

ZipPackage::~ZipPackage()
{
    unzClose(m_zip);
}

QString ZipPackage::key(const QString &partName)
{
    // Example: "\XL\Workbook.xml" becomes "xl/workbook.xml". Backslashes are replaced before
    // leading slashes are stripped, so a leading backslash is dropped too.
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

const ZipPackage::Entry &ZipPackage::openEntry(const QString &partName) const
{
    const auto entry = m_entries.constFind(key(partName));
    // The size limit is checked before anything is inflated. On success the entry is open as
    // minizip's current file, and the caller must close it.
    if (entry == m_entries.cend() || entry->size > largestPart)
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    unz64_file_pos position{entry->directoryOffset, entry->fileNumber};
    if (unzGoToFilePos64(m_zip, &position) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    return *entry;
}

QByteArray ZipPackage::read(const QString &partName) const
{
    const Entry &entry = openEntry(partName);
    // The buffer is sized from the declared size; a zero-size entry skips the loop with got still
    // 0.
    QByteArray data(static_cast<qsizetype>(entry.size), Qt::Uninitialized);
    qsizetype done = 0;
    int got = 0;
    char extra = 0; // a part longer than its entry says is damaged as well
    // Reads until the buffer is full, the stream ends (0) or an error occurs (negative).
    while (done < data.size() && (got = unzReadCurrentFile(m_zip, data.data() + done, static_cast<unsigned>(data.size() - done))) > 0)
        done += got;
    // The part is whole only when there was no read error, the buffer is full, and a one-byte
    // probe returns 0, meaning nothing follows.
    const bool whole = got >= 0 && done == data.size() && unzReadCurrentFile(m_zip, &extra, 1) == 0;
    // Closing after the whole part checks its CRC.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK || !whole)
        throw WorkbookError(WorkbookError::Reason::Damaged, m_path);
    return data;
}

std::unique_ptr<ZipPartDevice> ZipPackage::open(const QString &partName) const
{
    const Entry &entry = openEntry(partName);
    // The device borrows the raw handle without owning it, so the package must outlive it.
    return std::make_unique<ZipPartDevice>(m_zip, entry.size);
}

ZipPartDevice::ZipPartDevice(void *zip, quint64 size) : m_zip(zip), m_left(size)
{
    // Opened at construction so that QIODevice reads reach readData straight away.
    QIODevice::open(QIODevice::ReadOnly);
}

ZipPartDevice::~ZipPartDevice()
{
    // Closes only if readData has not already closed at the end. A device dropped mid-part never
    // reports a CRC result.
    if (m_open)
        unzCloseCurrentFile(m_zip);
}

qint64 ZipPartDevice::readData(char *data, qint64 maxSize)
{
    if (!m_open || m_failed)
        return -1;
    if (maxSize <= 0)
        return 0;
    // Each call asks for at most 1 << 20 = 1,048,576 bytes, which also fits the unsigned length
    // minizip takes.
    const int got = unzReadCurrentFile(m_zip, data, static_cast<unsigned>(std::min<qint64>(maxSize, 1 << 20)));
    if (got <= 0) { // the end, or broken data; closing after the end checks the CRC
        m_open = false;
        // Failed when the close reports an error such as a bad CRC, when the read failed, or when
        // fewer bytes arrived than declared. Both ends return -1, so readers see the end either
        // way.
        m_failed = unzCloseCurrentFile(m_zip) != UNZ_OK || got < 0 || m_left != 0;
        return -1;
    }
    // Clamped so that a part longer than declared cannot wrap m_left. For example, 10 left and 16
    // read gives 0.
    m_left -= std::min<quint64>(m_left, static_cast<quint64>(got));
    return got;
}

qint64 ZipPartDevice::bytesAvailable() const
{
    // At least one byte while the part is open, so that the end is found by reading.
    return QIODevice::bytesAvailable() + (m_open ? static_cast<qint64>(std::max<quint64>(m_left, 1)) : 0);
}

} // namespace workbook
