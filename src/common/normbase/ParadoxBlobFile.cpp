/*
 * Holds a Paradox blob file in memory, deciphered once when the table is encrypted, and turns a
 * record's blob field into the bytes of its value. value reads the locator at the end of the
 * field; a short value is kept in the record itself, and otherwise fromBlock checks the block at
 * the given offset and returns a view into the file's bytes only when the block's head and bounds
 * agree with the size in the record.
 */
#include "common/normbase/ParadoxBlobFile.h"

#include "common/normbase/NormBaseError.h"
#include "common/normbase/PxLib.h"

#include <QFile>

namespace {

constexpr int fieldTail = 10; // offset and index (4), size (4), modification number (2)
constexpr int singleBlobHead = 9;
constexpr int pointerTableStart = 12;
constexpr int pointerSize = 5;

quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

} // namespace

ParadoxBlobFile::ParadoxBlobFile(const QString &path, unsigned long encryption)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NormBaseError(QStringLiteral("Не удалось открыть файл нормативной базы %1: %2").arg(path, file.errorString()));
    m_data = file.readAll();
    if (encryption != 0) {
        // Only whole 256-byte chunks are deciphered: a 4100-byte file has its first 4096 bytes
        // deciphered and its last 4 left as read.
        const qsizetype whole = m_data.size() / 256 * 256;
        auto *bytes = reinterpret_cast<unsigned char *>(m_data.data());
        px_decrypt_mb_block(bytes, bytes, encryption, static_cast<unsigned long>(whole));
    }
}

std::string_view ParadoxBlobFile::value(const char *field, int fieldLength) const
{
    const int leader = fieldLength - fieldTail;
    if (leader < 0)
        return {};
    const char *tail = field + leader;
    const quint32 size = le32(tail + 4);
    if (size == 0)
        return {};
    // The value fits in the bytes before the locator, so it is stored there, starting at the
    // beginning of the field.
    if (size <= quint32(leader))
        return {field, size};
    const quint32 location = le32(tail);
    // The low byte of the location is the value's index within its block; the other bytes, with
    // that byte cleared, are the block's offset in the file.
    const std::string_view stored = fromBlock(location & 0xffffff00u, int(location & 0xffu), size);
    // When the block does not agree with the record, the whole in-record part is returned, which
    // has leader bytes rather than size bytes.
    return stored.size() == size ? stored : std::string_view(field, size_t(leader));
}

std::string_view ParadoxBlobFile::fromBlock(quint32 offset, int index, quint32 size) const
{
    const qsizetype fileSize = m_data.size();
    if (offset == 0 || qsizetype(offset) + pointerTableStart > fileSize)
        return {};
    const char *block = m_data.constData() + offset;
    switch (block[0]) {
    case 2:
        if (index != 0xff || le32(block + 3) != size || qsizetype(offset) + singleBlobHead + size > fileSize)
            return {};
        return {block + singleBlobHead, size};
    case 3: {
        if (qsizetype(offset) + pointerTableStart + (index + 1) * pointerSize > fileSize)
            return {};
        const auto *pointer = reinterpret_cast<const unsigned char *>(block + pointerTableStart + index * pointerSize);
        const quint32 start = quint32(pointer[0]) * 16;
        // An entry whose second byte is 3 and whose last byte is 5 gives (3 - 1) * 16 + 5 = 37
        // bytes; an entry whose second byte is 0 is rejected below.
        const quint32 length = (quint32(pointer[1]) - 1) * 16 + pointer[4];
        if (pointer[1] == 0 || length != size || qsizetype(offset) + start + size > fileSize)
            return {};
        return {block + start, size};
    }
    default:
        return {};
    }
}
