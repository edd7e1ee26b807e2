#include "common/normbase/ParadoxTable.h"

#include "common/normbase/NormBaseError.h"
#include "common/normbase/ParadoxCodepage.h"
#include "common/normbase/PxLib.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int blockHeadSize = 6; // next block, previous block, offset of the last record
constexpr qint64 cipherChunk = 256;
// The start of a table's header: record size, header size, file type, block size in
// KiB, record count, used blocks, file blocks, first block, last block, ...
constexpr int headRecordCount = 6;
constexpr int headFirstBlock = 0x0e;
constexpr int headBlocksEnd = 0x12; // after the last block
constexpr int headStart = 0x14;
constexpr int shortTextLength = 4;
constexpr size_t shortTextsKept = 1024; // a field with more values than this is decoded each time

// Up to four bytes as one number: the key of a short text.
quint32 packed(std::string_view bytes)
{
    quint32 v = 0;
    for (const char c : bytes)
        v = v << 8 | static_cast<unsigned char>(c);
    return v;
}

struct FileCloser
{
    void operator()(FILE *f) const { std::fclose(f); }
};

struct DocDeleter
{
    void operator()(pxdoc_t *doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};

void collectError(pxdoc_t *, int, const char *message, void *data)
{
    auto *errors = static_cast<QString *>(data);
    if (errors->isEmpty())
        *errors = QString::fromLocal8Bit(message);
}

int le16u(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

int le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return int(qint16(u[0] | u[1] << 8));
}

bool isBlob(int type)
{
    return type == pxfMemoBLOb || type == pxfBLOb || type == pxfFmtMemoBLOb || type == pxfOLE || type == pxfGraphic;
}

// Paradox stores numbers big-endian with the sign bit flipped, so that they sort
// as bytes: integers in two's complement, floating numbers with every bit of a
// negative one inverted. All zero bytes are an empty value.
template<typename T>
T integerOf(const char *p)
{
    using U = std::make_unsigned_t<T>;
    const U v = qFromBigEndian<U>(p);
    return v == 0 ? 0 : T(U(v ^ (U(1) << (sizeof(U) * 8 - 1))));
}

double doubleOf(const char *p)
{
    quint64 v = qFromBigEndian<quint64>(p);
    if (v == 0)
        return 0;
    const quint64 sign = quint64(1) << 63;
    v = (v & sign) ? v & ~sign : ~v;
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

} // namespace

QString ParadoxTable::locate(const QString &dir, const QString &fileName)
{
    const QDir folder(dir);
    if (folder.exists(fileName))
        return folder.filePath(fileName);
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

ParadoxTable::ParadoxTable(const QString &path) : m_path(path)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        throw NormBaseError(QStringLiteral("Не найдена таблица нормативной базы: %1").arg(path));
    const auto fail = [&](const QString &detail) {
        return NormBaseError(QStringLiteral("Не удалось прочитать таблицу нормативной базы %1: %2").arg(path, detail));
    };
    const qint64 fileSize = QFileInfo(path).size();
    QByteArray header(headStart, '\0');
    if (std::fread(header.data(), 1, size_t(header.size()), file.get()) != size_t(header.size()))
        throw fail(QStringLiteral("это не таблица Paradox"));
    const qint64 headerSize = le16u(header.constData() + 2);
    header.resize(std::clamp<qint64>(headerSize, headStart, fileSize));
    std::fseek(file.get(), 0, SEEK_SET);
    if (std::fread(header.data(), 1, size_t(header.size()), file.get()) != size_t(header.size()))
        throw fail(QStringLiteral("это не таблица Paradox"));

    // pxlib gets the header alone, with no blocks to walk: on opening it follows the
    // chain of blocks without bounds, which a damaged header turns into minutes of
    // work or an endless loop. The blocks are ours to read.
    QByteArray headerOnly = header;
    std::fill(headerOnly.begin() + headRecordCount, headerOnly.begin() + headBlocksEnd, '\0');
    std::unique_ptr<FILE, FileCloser> headerFile(fmemopen(headerOnly.data(), size_t(headerOnly.size()), "rb"));
    QString pxError;
    std::unique_ptr<pxdoc_t, DocDeleter> doc(PX_new3(collectError, nullptr, nullptr, nullptr, &pxError));
    if (!headerFile || !doc || PX_open_fp(doc.get(), headerFile.get()) < 0)
        throw fail(pxError.isEmpty() ? QStringLiteral("это не таблица Paradox") : pxError);
    const pxhead_t *head = doc->px_head;
    if (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB)
        throw fail(QStringLiteral("это не таблица данных Paradox"));

    int offset = 0;
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t *f = PX_get_field(doc.get(), i);
        m_fields.push_back({QString::fromLatin1(f->px_fname), f->px_ftype, offset, f->px_flen});
        offset += f->px_flen;
    }
    m_recordSize = head->px_recordsize;
    if (offset != m_recordSize || m_recordSize <= 0)
        throw fail(QStringLiteral("поля не совпадают с размером записи"));
    m_encryption = head->px_encryption;
    m_codepage = &ParadoxCodepage::forNumber(head->px_doscodepage);

    readBlocks(header, file.get(), fileSize);
    collectShortTexts();

    const bool hasBlobs = std::any_of(m_fields.begin(), m_fields.end(), [](const Field &f) { return isBlob(f.type); });
    if (hasBlobs) {
        const QFileInfo info(path);
        const QString blobName = info.completeBaseName() + QStringLiteral(".MB");
        const QString blobPath = locate(info.absolutePath(), blobName);
        if (blobPath.isEmpty())
            throw NormBaseError(QStringLiteral("Не найден файл нормативной базы: %1").arg(info.dir().filePath(blobName)));
        m_blobs = std::make_unique<ParadoxBlobFile>(blobPath, m_encryption);
    }
}

ParadoxTable::~ParadoxTable() = default;

// Follows the chain of data blocks from the first; each holds its records packed
// from the start, the count given by the offset of its last record. Paradox may
// leave the last block short of its full size (the file ends after its records),
// so a block is read as far as the file goes. Every block is visited at most once,
// so a damaged chain or header costs no more than reading the file.
void ParadoxTable::readBlocks(const QByteArray &header, FILE *file, qint64 fileSize)
{
    const qint64 headerSize = le16u(header.constData() + 2);
    const qint64 blockSize = qint64(static_cast<unsigned char>(header[5])) * 0x400;
    const qint64 recordCount = qFromLittleEndian<qint32>(header.constData() + headRecordCount);
    const qint64 dataSize = fileSize - headerSize;
    const auto damaged = [&] {
        return NormBaseError(QStringLiteral("Таблица нормативной базы повреждена: %1").arg(m_path));
    };
    if (blockSize <= blockHeadSize || dataSize < 0)
        throw damaged();
    const qint64 blockCount = (dataSize + blockSize - 1) / blockSize;

    // The header's count is only checked at the end: a damaged one must not ask for more than the file holds.
    m_records.reserve(size_t(std::clamp<qint64>(recordCount * m_recordSize, 0, fileSize)));
    std::vector<char> block(static_cast<size_t>(blockSize));
    std::vector<bool> visited(static_cast<size_t>(blockCount) + 1);
    for (qint64 number = le16u(header.constData() + headFirstBlock); number != 0;) {
        if (number < 0 || number > blockCount || visited[size_t(number)])
            throw damaged();
        visited[size_t(number)] = true;
        const qint64 start = headerSize + (number - 1) * blockSize;
        qint64 present = std::min(blockSize, fileSize - start);
        std::fill(block.begin(), block.end(), 0);
        if (std::fseek(file, long(start), SEEK_SET) != 0
            || std::fread(block.data(), 1, size_t(present), file) != size_t(present))
            throw damaged();
        if (m_encryption != 0) {
            // Enciphered in 256-byte chunks whose bytes are shuffled: a chunk cut short is lost whole.
            present -= present % cipherChunk;
            auto *bytes = reinterpret_cast<unsigned char *>(block.data());
            px_decrypt_db_block(bytes, bytes, m_encryption, static_cast<unsigned long>(blockSize),
                                static_cast<unsigned long>(number));
        }
        const int lastOffset = le16(block.data() + 4);
        const int count = lastOffset < 0 ? 0 : lastOffset / m_recordSize + 1;
        if (present < blockHeadSize || blockHeadSize + qint64(count) * m_recordSize > present)
            throw damaged();
        m_records.insert(m_records.end(), block.data() + blockHeadSize,
                         block.data() + blockHeadSize + size_t(count) * size_t(m_recordSize));
        m_recordCount += count;
        number = quint16(le16(block.data()));
    }
    // Paradox keeps the count in the header; records that do not add up to it are damage.
    if (m_recordCount != recordCount)
        throw damaged();
}

void ParadoxTable::collectShortTexts()
{
    m_shortTexts.resize(m_fields.size());
    for (size_t f = 0; f < m_fields.size(); ++f) {
        if (m_fields[f].type != pxfAlpha || m_fields[f].length > shortTextLength)
            continue;
        auto &texts = m_shortTexts[f];
        for (int r = 0; r < m_recordCount && texts.size() <= shortTextsKept; ++r) {
            const std::string_view bytes = raw(r, int(f));
            if (!texts.count(packed(bytes)))
                texts.emplace(packed(bytes), m_codepage->decode(bytes.data(), qsizetype(bytes.size())));
        }
        if (texts.size() > shortTextsKept)
            texts.clear();
    }
}

int ParadoxTable::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ParadoxTable::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw NormBaseError(QStringLiteral("В таблице нормативной базы %1 нет поля %2").arg(m_path, name));
    return index;
}

bool ParadoxTable::encodeKey(const QString &key, std::string &out) const
{
    return m_codepage->encode(key, out);
}

std::string_view ParadoxTable::raw(int record, int field) const
{
    if (field < 0)
        return {};
    const char *p = cell(record, field);
    const size_t length = size_t(m_fields[size_t(field)].length);
    return {p, strnlen(p, length)};
}

QString ParadoxTable::text(int record, int field) const
{
    if (field < 0)
        return {};
    const Field &f = m_fields[size_t(field)];
    if (f.type == pxfAlpha) {
        const std::string_view bytes = raw(record, field);
        const auto &texts = m_shortTexts[size_t(field)];
        if (!texts.empty()) {
            const auto known = texts.find(packed(bytes));
            if (known != texts.end())
                return known->second;
        }
        return m_codepage->decode(bytes.data(), qsizetype(bytes.size()));
    }
    if (isBlob(f.type) && m_blobs) {
        std::string_view bytes = m_blobs->value(cell(record, field), f.length);
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.remove_suffix(1);
        return m_codepage->decode(bytes.data(), qsizetype(bytes.size()));
    }
    return {};
}

double ParadoxTable::number(int record, int field) const
{
    if (field < 0)
        return 0;
    const Field &f = m_fields[size_t(field)];
    const char *p = cell(record, field);
    switch (f.type) {
    case pxfNumber:
    case pxfCurrency:
        return doubleOf(p);
    case pxfShort:
        return integerOf<qint16>(p);
    case pxfLong:
    case pxfAutoInc:
        return integerOf<qint32>(p);
    default:
        return 0;
    }
}

int ParadoxTable::integer(int record, int field) const
{
    return int(number(record, field));
}
