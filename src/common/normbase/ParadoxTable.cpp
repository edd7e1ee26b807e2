#include "ParadoxTable.h"

#include "NormBaseError.h"
#include "ParadoxCodepage.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include "PxLib.h"

namespace {

constexpr int blockHeadSize = 6; // next block, previous block, offset of the last record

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
qint64 integerOf(const char *p, int size)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = v << 8 | u[i];
    if (v == 0)
        return 0;
    const quint64 sign = quint64(1) << (size * 8 - 1);
    v ^= sign;
    return (v & sign) ? qint64(v | ~((sign << 1) - 1)) : qint64(v);
}

double doubleOf(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | u[i];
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
    QString pxError;
    std::unique_ptr<pxdoc_t, DocDeleter> doc(PX_new3(collectError, nullptr, nullptr, nullptr, &pxError));
    const auto fail = [&](const QString &detail) {
        return NormBaseError(QStringLiteral("Не удалось прочитать таблицу нормативной базы %1: %2").arg(path, detail));
    };
    if (!doc || PX_open_fp(doc.get(), file.get()) < 0)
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

    readBlocks(doc.get(), QFileInfo(path).size());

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
// from the start, the count given by the offset of its last record.
void ParadoxTable::readBlocks(px_doc *doc, qint64 fileSize)
{
    const pxhead_t *head = doc->px_head;
    const qint64 blockSize = qint64(head->px_maxtablesize) * 0x400;
    const qint64 blockCount = blockSize > 0 ? (fileSize - head->px_headersize) / blockSize : 0;
    const auto damaged = [&] {
        return NormBaseError(QStringLiteral("Таблица нормативной базы повреждена: %1").arg(m_path));
    };
    if (blockSize <= blockHeadSize)
        throw damaged();

    m_records.reserve(size_t(std::max(head->px_numrecords, 0)) * size_t(m_recordSize));
    std::vector<char> block(static_cast<size_t>(blockSize));
    std::vector<bool> visited(static_cast<size_t>(std::max<qint64>(blockCount, 0)) + 1);
    for (qint64 number = head->px_firstblock; number != 0;) {
        if (number < 0 || number > blockCount || visited[size_t(number)])
            throw damaged();
        visited[size_t(number)] = true;
        doc->seek(doc, doc->px_stream, long(head->px_headersize + (number - 1) * blockSize), SEEK_SET);
        if (doc->read(doc, doc->px_stream, size_t(blockSize), block.data()) != size_t(blockSize))
            throw damaged();
        const int lastOffset = le16(block.data() + 4);
        const int count = lastOffset < 0 ? 0 : lastOffset / m_recordSize + 1;
        if (blockHeadSize + qint64(count) * m_recordSize > blockSize)
            throw damaged();
        m_records.insert(m_records.end(), block.data() + blockHeadSize,
                         block.data() + blockHeadSize + size_t(count) * size_t(m_recordSize));
        m_recordCount += count;
        number = quint16(le16(block.data()));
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
        return double(integerOf(p, 2));
    case pxfLong:
    case pxfAutoInc:
        return double(integerOf(p, 4));
    default:
        return 0;
    }
}

int ParadoxTable::integer(int record, int field) const
{
    return int(number(record, field));
}
