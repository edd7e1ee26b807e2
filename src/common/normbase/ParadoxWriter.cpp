/*
 * Builds a Paradox table with pxlib while keeping both the .DB and .MB contents in memory. The
 * constructor turns the Field list into pxlib's field array, lets pxlib create the table on
 * tmpfile scratch files, and then swaps pxlib's streams for MemoryFile buffers, so every later
 * write lands in memory. append packs each row into one reusable record buffer for PX_put_record.
 * finish closes the document, writes the .DB buffer to the path, and writes the padded (and, when
 * a cipher is set, enciphered) blob buffer beside it as .MB. Pending owns every pxlib and scratch
 * resource, and its destructor releases them.
 */
#include "common/normbase/ParadoxWriter.h"

#include "common/normbase/NormBaseError.h"
#include "common/normbase/ParadoxCodepage.h"
#include "common/normbase/PxLib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

// Unit that the .MB buffer is rounded up to in finish; for example, 5000 bytes become 8192.
constexpr qsizetype blobBlockSize = 4096;

// A file in memory behind pxlib's stream interface.
struct MemoryFile
{
    // The whole file's bytes; the read, write and seek callbacks share this buffer and the cursor
    // below.
    std::vector<char> data;
    // May lie past the end of data after a seek; a write there first grows the buffer.
    size_t position = 0;
};

MemoryFile &fileOf(pxstream_t *stream)
{
    return *static_cast<MemoryFile *>(stream->s.stream);
}

size_t memoryRead(pxdoc_t *, pxstream_t *stream, size_t size, void *buffer)
{
    MemoryFile &f = fileOf(stream);
    // Reading at or past the end yields 0 bytes; otherwise the count is clamped to what remains.
    // With 100 bytes, position 90 and size 20, 10 bytes are copied.
    const size_t n = f.position >= f.data.size() ? 0 : std::min(size, f.data.size() - f.position);
    std::memcpy(buffer, f.data.data() + f.position, n);
    f.position += n;
    return n;
}

size_t memoryWrite(pxdoc_t *, pxstream_t *stream, size_t size, void *buffer)
{
    MemoryFile &f = fileOf(stream);
    // Growing by resize zero-fills any gap left by a seek beyond the end.
    if (f.position + size > f.data.size())
        f.data.resize(f.position + size);
    std::memcpy(f.data.data() + f.position, buffer, size);
    f.position += size;
    return size;
}

int memorySeek(pxdoc_t *, pxstream_t *stream, long offset, int whence)
{
    MemoryFile &f = fileOf(stream);
    // Any whence other than SEEK_CUR or SEEK_END counts from the start. A target before 0 fails
    // with -1 and leaves the position unchanged; a target past the end is allowed.
    const long base = whence == SEEK_CUR ? long(f.position) : whence == SEEK_END ? long(f.data.size()) : 0;
    if (base + offset < 0)
        return -1;
    f.position = size_t(base + offset);
    return 0;
}

long memoryTell(pxdoc_t *, pxstream_t *stream)
{
    return long(fileOf(stream).position);
}

// Moves a stream that pxlib opened on a scratch file into memory, keeping what it wrote.
void moveIntoMemory(pxstream_t *stream, FILE *scratch, MemoryFile &memory)
{
    // Flushed so that ftell and fread see everything pxlib has buffered; ftell's position after
    // pxlib's writes is taken as the file's size.
    std::fflush(scratch);
    const long size = std::ftell(scratch);
    memory.data.resize(size_t(std::max(size, 0L)));
    std::rewind(scratch);
    if (size > 0 && std::fread(memory.data.data(), 1, size_t(size), scratch) != size_t(size))
        throw NormBaseError(QStringLiteral("Не удалось создать таблицу: ошибка временного файла"));
    // The cursor is left where the scratch file's was, so pxlib carries on writing at the same
    // offset in memory.
    memory.position = memory.data.size();
    // From here on the stream reads and writes only the MemoryFile; the scratch file stays open
    // until Pending is destroyed.
    stream->type = pxfIOStream;
    stream->s.stream = &memory;
    stream->read = memoryRead;
    stream->write = memoryWrite;
    stream->seek = memorySeek;
    stream->tell = memoryTell;
}

// pxlib deciphers what it reads back from the blob file of an encrypted table but
// writes it in the clear; so it reads it plain here, and finish() enciphers the file.
size_t plainBlobRead(pxblob_t *blob, pxstream_t *, size_t size, void *buffer)
{
    // Reads the blob stream directly, so the bytes come back exactly as they were written.
    return blob->mb_stream->read(blob->pxdoc, blob->mb_stream, size, buffer);
}

// data is the Pending's pxError, registered in PX_new3. Only the first non-warning message is
// kept, so a thrown failure reports the first cause.
void collectError(pxdoc_t *, int level, const char *message, void *data)
{
    auto *errors = static_cast<QString *>(data);
    if (level != PX_Warning && errors->isEmpty())
        *errors = QString::fromLocal8Bit(message);
}

// Truncates any existing file; a failed open, a short write or a failed flush throws with the path
// and Qt's error text.
void writeFile(const QString &path, const std::vector<char> &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(data.data(), qint64(data.size())) != qint64(data.size()) || !file.flush())
        throw NormBaseError(QStringLiteral("Не удалось записать файл %1: %2").arg(path, file.errorString()));
}

bool isMemo(int type)
{
    return type == pxfMemoBLOb;
}

} // namespace

ParadoxWriter::Field ParadoxWriter::Field::alpha(const char *name, int length) { return {name, pxfAlpha, length}; }
ParadoxWriter::Field ParadoxWriter::Field::number(const char *name) { return {name, pxfNumber, 8}; }
ParadoxWriter::Field ParadoxWriter::Field::money(const char *name) { return {name, pxfCurrency, 8}; }
ParadoxWriter::Field ParadoxWriter::Field::integer(const char *name) { return {name, pxfLong, 4}; }
ParadoxWriter::Field ParadoxWriter::Field::autoIncrement(const char *name) { return {name, pxfAutoInc, 4}; }
ParadoxWriter::Field ParadoxWriter::Field::memo(const char *name, int inRecord)
{
    // The record cell takes inRecord bytes plus 10; for example, memo("NOTE", 50) takes 60 bytes
    // of the record.
    return {name, pxfMemoBLOb, inRecord + 10};
}

// Holds all state from construction until finish.
struct ParadoxWriter::Pending
{
    QString path;
    std::vector<Field> fields;
    pxfield_t *pxFields = nullptr; // handed to pxlib, which frees it with the table
    Options options;
    const ParadoxCodepage *codepage = nullptr;
    pxdoc_t *doc = nullptr;
    FILE *scratchTable = nullptr;
    FILE *scratchBlobs = nullptr;
    MemoryFile table, blobs;
    bool hasMemo = false;
    QString pxError;
    // One buffer reused by every append; its size is the sum of the field lengths.
    std::vector<char> record;

    // pxFields is still set only when pxlib never took it (the constructor clears it after
    // PX_create_fp), and only then are the names and the array freed here.
    ~Pending()
    {
        if (doc)
            PX_delete(doc);
        if (pxFields) {
            for (size_t i = 0; i < fields.size(); ++i)
                std::free(pxFields[i].px_fname);
            std::free(pxFields);
        }
        if (scratchTable)
            std::fclose(scratchTable);
        if (scratchBlobs)
            std::fclose(scratchBlobs);
    }

    // Builds the error that every constructor and append failure throws, naming the table's path.
    NormBaseError failure(const QString &detail) const
    {
        return NormBaseError(QStringLiteral("Не удалось создать таблицу %1: %2").arg(path, detail));
    }
};

ParadoxWriter::ParadoxWriter(const QString &path, std::vector<Field> fields)
    : ParadoxWriter(path, std::move(fields), Options{})
{
}

ParadoxWriter::ParadoxWriter(const QString &path, std::vector<Field> fields, const Options &options)
    : m_pending(std::make_unique<Pending>())
{
    Pending &p = *m_pending;
    p.path = path;
    p.fields = std::move(fields);
    p.options = options;
    p.codepage = &ParadoxCodepage::forNumber(options.codepage);
    int recordSize = 0;
    // calloc leaves every unset member of each pxfield_t zero.
    p.pxFields = static_cast<pxfield_t *>(std::calloc(p.fields.size(), sizeof(pxfield_t)));
    if (!p.pxFields)
        throw p.failure(QStringLiteral("нет памяти"));
    for (size_t i = 0; i < p.fields.size(); ++i) {
        const Field &f = p.fields[i];
        // Names are strdup'd because the array and its names pass to pxlib. recordSize sums the
        // lengths: alpha 20 + number 8 + memo(…, 50) 60 gives 88.
        p.pxFields[i] = {strdup(f.name.constData()), char(f.type), f.length, 0};
        recordSize += f.length;
        p.hasMemo = p.hasMemo || isMemo(f.type);
    }
    p.record.resize(size_t(recordSize));

    // pxlib's error handler gets &p.pxError, so the messages that collectError keeps end up in the
    // thrown failures.
    p.doc = PX_new3(collectError, nullptr, nullptr, nullptr, &p.pxError);
    p.scratchTable = std::tmpfile();
    p.scratchBlobs = std::tmpfile();
    // Throwing here still runs Pending's destructor, because m_pending already owns it, so
    // whichever of the three was created is released.
    if (!p.doc || !p.scratchTable || !p.scratchBlobs)
        throw p.failure(QStringLiteral("нет временного файла"));
    if (PX_create_fp(p.doc, p.pxFields, int(p.fields.size()), p.scratchTable, pxfFileTypNonIndexDB) < 0)
        throw p.failure(p.pxError);
    p.pxFields = nullptr; // pxlib's now
    if (options.blockKiB != 0)
        p.doc->px_head->px_maxtablesize = options.blockKiB; // read back by pxlib for every block it adds
    PX_set_value(p.doc, "codepage", float(options.codepage));
    // The table name is the file-name part of the path, in Latin-1.
    const QByteArray tableName = QFileInfo(path).fileName().toLatin1();
    PX_set_parameter(p.doc, "tablename", tableName.constData());
    if (!options.password.isEmpty())
        PX_set_parameter(p.doc, "password", options.password.constData());
    // The header written to the scratch table so far is copied into memory, and pxlib's stream is
    // pointed at it.
    moveIntoMemory(p.doc->px_stream, p.scratchTable, p.table);
    // A blob file exists only for a table with at least one memo field; without one, finish writes
    // no .MB.
    if (p.hasMemo) {
        if (PX_set_blob_fp(p.doc, p.scratchBlobs) < 0)
            throw p.failure(p.pxError);
        moveIntoMemory(p.doc->px_blob->mb_stream, p.scratchBlobs, p.blobs);
        p.doc->px_blob->read = plainBlobRead;
    }
}

ParadoxWriter::~ParadoxWriter() = default;

void ParadoxWriter::append(const std::vector<Value> &row)
{
    Pending &p = *m_pending;
    // Zeroing leaves a cell empty for std::monostate, for missing trailing values and for text of
    // a type that takes none.
    std::fill(p.record.begin(), p.record.end(), 0);
    char *cell = p.record.data();
    for (size_t i = 0; i < p.fields.size(); ++i) {
        const Field &f = p.fields[i];
        // A row shorter than the field list leaves the remaining fields empty; extra values are
        // ignored.
        const Value value = i < row.size() ? row[i] : Value{};
        if (const auto *text = std::get_if<QString>(&value)) {
            QByteArray bytes = p.codepage->encode(*text);
            // The length check uses the encoded bytes, not the QString's characters.
            if (f.type == pxfAlpha) {
                if (bytes.size() > f.length)
                    throw p.failure(QStringLiteral("текст \"%1\" длиннее поля %2").arg(*text, QString::fromLatin1(f.name)));
                PX_put_data_alpha(p.doc, cell, f.length, bytes.data());
            } else if (isMemo(f.type) && !bytes.isEmpty()
                       && PX_put_data_blob(p.doc, cell, f.length, bytes.data(), int(bytes.size())) < 0) {
                // Empty memo text is not stored and leaves the cell zero.
                throw p.failure(p.pxError);
            }
        } else if (const auto *number = std::get_if<double>(&value)) {
            PX_put_data_double(p.doc, cell, f.length, *number);
        } else if (const auto *integer = std::get_if<int>(&value)) {
            // An int goes into number and currency fields as a double, and into any other field as
            // a long.
            if (f.type == pxfNumber || f.type == pxfCurrency)
                PX_put_data_double(p.doc, cell, f.length, *integer);
            else
                PX_put_data_long(p.doc, cell, f.length, *integer);
        }
        // Advances by the same lengths that sized the record, keeping cells in field order.
        cell += f.length;
    }
    if (PX_put_record(p.doc, p.record.data()) < 0)
        throw p.failure(p.pxError);
}

void ParadoxWriter::finish()
{
    Pending &p = *m_pending;
    // Read before PX_close, since the blob buffer is enciphered only after the document is closed.
    const unsigned long encryption = p.doc->px_head->px_encryption;
    if (pxblob_t *blob = p.doc->px_blob) {
        // pxlib frees the stream of a blob file only when it opened the file itself.
        std::free(blob->mb_stream);
        std::free(blob->mb_head);
        // Cleared so that nothing later reaches the freed memory through the blob.
        blob->mb_stream = nullptr;
        blob->mb_head = nullptr;
    }
    PX_close(p.doc);
    // The .DB is written first; if it fails, no .MB is written.
    writeFile(p.path, p.table.data);
    if (p.hasMemo) {
        std::vector<char> &blobs = p.blobs.data;
        // Rounds up to whole 4096-byte blocks: 5000 becomes 8192, 8192 stays, and 0 stays 0.
        blobs.resize(size_t((qsizetype(blobs.size()) + blobBlockSize - 1) / blobBlockSize * blobBlockSize));
        if (encryption != 0) {
            auto *bytes = reinterpret_cast<unsigned char *>(blobs.data());
            // Enciphers the whole padded buffer in place with the table's encryption value.
            px_encrypt_mb_block(bytes, bytes, encryption, static_cast<unsigned long>(blobs.size()));
        }
        const QFileInfo info(p.path);
        // The .MB goes next to the .DB with the same complete base name; /x/rates.DB gives
        // /x/rates.MB.
        writeFile(info.dir().filePath(info.completeBaseName() + QStringLiteral(".MB")), blobs);
    }
}
