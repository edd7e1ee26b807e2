/*
 * Wraps a prepared Firebird statement and the cursors it opens, and translates between db::Value
 * parameters and the server's raw message buffers. At construction a Statement reads the statement
 * kind, the output row layout and the declared input metadata. The output layout is shared with
 * every Cursor it opens. Each execute() or open() first runs bind(), which picks a server type for
 * each parameter, rebuilds the input metadata only when those types change, and packs the values
 * into a reused buffer. A Cursor fetches each row into its own buffer, and its typed getters
 * decode columns from that buffer at the offsets recorded in ColumnLayout, reading blobs on
 * demand.
 */
#include "common/db/Statement.h"

#include "common/db/Connection.h"
#include "common/db/FbApi.h"

#include <cstring>
#include <ibase.h>

using namespace Firebird;

namespace db {

namespace {

constexpr unsigned kUtf8 = 4; // Firebird's character set id of UTF8
// Upper bound on the declared length of a bound text parameter; bind rejects a text whose UTF-8
// form is longer.
constexpr unsigned kMaxVarchar = 32765;

// The server's type for each kind of bound value.
struct ParamType
{
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    // Bytes declared for the value; for text this is the rounded capacity that bind checks each
    // text against.
    unsigned length = 0;
    unsigned charSet = 0;
    bool keep = false; // null: keep the declared type
    // Field-wise equality lets bind compare a whole signature with the cached one to decide
    // whether the input metadata must be rebuilt.
    bool operator==(const ParamType &) const = default;
};

// Maps a Value's variant index to the type bind declares, in the order of the Value variant (Null,
// int32, int64, double, Decimal, QString, QDate, TextBlob); utf8 is read only for plain text.
ParamType paramType(const Value &v, const QByteArray &utf8)
{
    switch (v.index()) {
    case 1: return {SQL_LONG, 0, 0, 4, 0};
    case 2: return {SQL_INT64, 0, 0, 8, 0};
    case 3: return {SQL_DOUBLE, 0, 0, 8, 0};
    // Firebird keeps scale as zero or negative, so 12.50 held as {1250, 2} is declared with scale
    // -2.
    case 4: return {SQL_INT64, 0, -std::get<Decimal>(v).scale, 8, 0};
    case 5: {
        // Lengths in steps keep the metadata of a repeated statement stable.
        const unsigned bytes = std::max<unsigned>(unsigned(utf8.size()), 1);
        // A 300-byte text gives (300+255)/256*256 = 512; an empty text counts as 1 byte and gets
        // 256; the cap keeps the rounding from exceeding kMaxVarchar.
        return {SQL_VARYING, 0, 0, std::min(kMaxVarchar, (bytes + 255) / 256 * 256), kUtf8};
    }
    case 6: return {SQL_TYPE_DATE, 0, 0, 4, 0};
    // Sub-type 1 is the text blob; the 8 bytes hold the blob id that writeBlob returns.
    case 7: return {SQL_BLOB, 1, 0, 8, kUtf8};
    // Null sets keep, so bind leaves that parameter's declared type alone and only raises its null
    // flag.
    default: return {0, 0, 0, 0, 0, true};
    }
}

// Copies each output column's name, type and position in the row message into a ColumnLayout, and
// reports the whole message length through length, which sizes each Cursor's fetch buffer.
std::shared_ptr<std::vector<ColumnLayout>> layoutOf(IMessageMetadata *meta, unsigned *length)
{
    fb::Status st;
    auto cols = std::make_shared<std::vector<ColumnLayout>>();
    const unsigned n = meta->getCount(st.get());
    for (unsigned i = 0; i < n; ++i) {
        ColumnLayout c;
        // Cursor::indexOf matches names against this alias.
        c.name = QString::fromUtf8(meta->getAlias(st.get(), i));
        c.type = meta->getType(st.get(), i);
        c.subType = meta->getSubType(st.get(), i);
        // Negating turns the server's non-positive scale into Decimal's digit count, so a column
        // with scale -2 gives scale 2.
        c.scale = -meta->getScale(st.get(), i);
        c.length = meta->getLength(st.get(), i);
        c.offset = meta->getOffset(st.get(), i);
        c.nullOffset = meta->getNullOffset(st.get(), i);
        cols->push_back(c);
    }
    *length = meta->getMessageLength(st.get());
    return cols;
}

// Reads the whole blob in the connection's active transaction, appending segments until the server
// reports no more data.
QByteArray readBlob(Connection *connection, const ISC_QUAD &id)
{
    fb::Status st;
    QByteArray out;
    fb::Ref<IBlob> blob(connection->attachment()->openBlob(st.get(), connection->activeTransaction(),
                                                           const_cast<ISC_QUAD *>(&id), 0, nullptr));
    // getSegment fills at most this many bytes per call and reports the count actually read in
    // got.
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(st.get(), sizeof chunk, chunk, &got);
        if (rc == IStatus::RESULT_NO_DATA)
            break;
        out.append(chunk, qsizetype(got));
    }
    blob->close(st.get());
    blob.release();
    return out;
}

// Creates a blob in the active transaction and writes data in segments of at most 32768 bytes;
// 70000 bytes go out as 32768, 32768 and 4464. Empty data writes no segment. Returns the id that
// bind stores in the parameter buffer.
ISC_QUAD writeBlob(Connection *connection, const QByteArray &data)
{
    fb::Status st;
    ISC_QUAD id{};
    fb::Ref<IBlob> blob(connection->attachment()->createBlob(st.get(), connection->activeTransaction(), &id, 0, nullptr));
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
        const qsizetype n = std::min<qsizetype>(32768, data.size() - pos);
        blob->putSegment(st.get(), unsigned(n), data.constData() + pos);
    }
    blob->close(st.get());
    blob.release();
    return id;
}

} // namespace

// Binding state reused across calls: the signature the current metadata was built for, the
// statement's declared input metadata, the metadata actually sent, and a buffer sized for it.
struct Statement::Input
{
    std::vector<ParamType> signature;
    fb::Ref<IMessageMetadata> declared;
    fb::Ref<IMessageMetadata> meta;
    std::vector<unsigned char> buffer;
};

// Records whether the statement is a select (with or without FOR UPDATE), which decides how
// execute() runs it, and builds the output layout once so every Cursor opened shares the same
// ColumnLayout vector.
Statement::Statement(Connection *connection, IStatement *statement)
    : m_connection(connection), m_statement(statement), m_input(std::make_unique<Input>())
{
    fb::guarded([&] {
        fb::Status st;
        m_isSelect = m_statement->getType(st.get()) == isc_info_sql_stmt_select
                     || m_statement->getType(st.get()) == isc_info_sql_stmt_select_for_upd;
        m_outMeta = m_statement->getOutputMetadata(st.get());
        m_columns = layoutOf(m_outMeta, &m_outLength);
        m_input->declared.reset(m_statement->getInputMetadata(st.get()));
    });
}

// Moved-from objects have null pointers and skip both steps. When free() on the server throws,
// release() drops the local reference instead, and the error does not leave the destructor.
Statement::~Statement()
{
    if (m_outMeta)
        m_outMeta->release();
    if (m_statement) {
        fb::Status st;
        try {
            m_statement->free(st.get());
        } catch (const FbException &) {
            m_statement->release();
        }
    }
}

// The source's raw pointers are nulled so that only this object frees the statement and the output
// metadata.
Statement::Statement(Statement &&o) noexcept
    : m_connection(o.m_connection), m_statement(o.m_statement), m_isSelect(o.m_isSelect),
      m_columns(std::move(o.m_columns)), m_outLength(o.m_outLength), m_outMeta(o.m_outMeta),
      m_input(std::move(o.m_input))
{
    o.m_statement = nullptr;
    o.m_outMeta = nullptr;
}

// Destroys the current contents and then move-constructs in place, which reuses the move
// constructor's transfer of ownership.
Statement &Statement::operator=(Statement &&o) noexcept
{
    if (this != &o) {
        this->~Statement();
        new (this) Statement(std::move(o));
    }
    return *this;
}

// Names come from the layout read at construction, so they are available before any cursor is
// opened.
QStringList Statement::columnNames() const
{
    QStringList names;
    for (const auto &c : *m_columns)
        names << c.name;
    return names;
}

// Passing true to getPlan asks for the detailed form shown in the header; surrounding whitespace
// is trimmed.
QString Statement::plan() const
{
    return fb::guarded([&] {
        fb::Status st;
        return QString::fromUtf8(m_statement->getPlan(st.get(), true)).trimmed();
    });
}

// Checks the parameter count, derives a ParamType for each value, and rebuilds the metadata and
// buffer only when that signature differs from the cached one. Then it writes each value and its
// null flag at the offsets the metadata reports. Throws db::Error on a count mismatch or an
// over-long text.
void Statement::bind(const std::vector<Value> &params)
{
    fb::Status st;
    Input &in = *m_input;
    const unsigned count = in.declared->getCount(st.get());
    if (params.size() != count)
        throw Error(QStringLiteral("Неверное число параметров запроса: %1 вместо %2").arg(params.size()).arg(count));

    // Text is encoded once, so paramType sizes it and the packing loop copies the same bytes.
    std::vector<QByteArray> texts(count);
    std::vector<ParamType> signature(count);
    for (unsigned i = 0; i < count; ++i) {
        if (const auto *s = std::get_if<QString>(&params[i]))
            texts[i] = s->toUtf8();
        else if (const auto *b = std::get_if<TextBlob>(&params[i]))
            texts[i] = b->text.toUtf8();
        signature[i] = paramType(params[i], texts[i]);
    }

    // On the first call, or when types change (an int32 parameter now bound as text, or a text
    // grown past its 256-byte step), new metadata is built from the declared one and the buffer is
    // zero-filled to its length.
    if (!in.meta || signature != in.signature) {
        fb::Ref<IMetadataBuilder> builder(in.declared->getBuilder(st.get()));
        for (unsigned i = 0; i < count; ++i) {
            const ParamType &t = signature[i];
            // Keeping the declared type lets a null occupy any column type; its value bytes are
            // never read.
            if (t.keep)
                continue;
            builder->setType(st.get(), i, t.type);
            builder->setSubType(st.get(), i, t.subType);
            builder->setLength(st.get(), i, t.length);
            builder->setScale(st.get(), i, t.scale);
            builder->setCharSet(st.get(), i, t.charSet);
        }
        in.meta.reset(builder->getMetadata(st.get()));
        in.signature = signature;
        in.buffer.assign(in.meta->getMessageLength(st.get()), 0);
    }

    // The buffer is reused between calls; every null flag and every non-null value is rewritten
    // below, so bytes left from an earlier call are never read as a value.
    unsigned char *buf = in.buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned off = in.meta->getOffset(st.get(), i);
        auto *nullFlag = reinterpret_cast<short *>(buf + in.meta->getNullOffset(st.get(), i));
        const Value &v = params[i];
        *nullFlag = 0;
        switch (v.index()) {
        case 0:
            *nullFlag = -1;
            break;
        case 1: {
            const int32_t x = std::get<int32_t>(v);
            std::memcpy(buf + off, &x, 4);
            break;
        }
        case 2: {
            const int64_t x = std::get<int64_t>(v);
            std::memcpy(buf + off, &x, 8);
            break;
        }
        case 3: {
            const double x = std::get<double>(v);
            std::memcpy(buf + off, &x, 8);
            break;
        }
        case 4: {
            const int64_t x = std::get<Decimal>(v).unscaled;
            std::memcpy(buf + off, &x, 8);
            break;
        }
        case 5: {
            const QByteArray &t = texts[i];
            // This only fails for texts over kMaxVarchar, because the declared length was rounded
            // up from this same size.
            if (unsigned(t.size()) > signature[i].length)
                throw Error(QStringLiteral("Слишком длинный текст параметра запроса"));
            // Varchar layout: a 2-byte length and then the bytes, so "abc" is stored as 3 followed
            // by a, b, c.
            const auto len = static_cast<unsigned short>(t.size());
            std::memcpy(buf + off, &len, 2);
            std::memcpy(buf + off + 2, t.constData(), size_t(t.size()));
            break;
        }
        case 6: {
            const QDate d = std::get<QDate>(v);
            // The date becomes the server's ISC_DATE encoding through the util interface.
            const ISC_DATE x = fb::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
            std::memcpy(buf + off, &x, 4);
            break;
        }
        case 7: {
            // The text blob is created on the server during binding, before execution, and only
            // its id goes into the buffer.
            const ISC_QUAD id = writeBlob(m_connection, texts[i]);
            std::memcpy(buf + off, &id, sizeof id);
            break;
        }
        }
    }
}

void Statement::execute(const std::vector<Value> &params)
{
    // Selects take the open() path, which does not call markWritten.
    if (m_isSelect) {
        // A select run for its effect only: open and drop the cursor.
        open(params).close();
        return;
    }
    fb::guarded([&] {
        bind(params);
        fb::Status st;
        ITransaction *transaction = m_connection->activeTransaction();
        // Called before execute, so it happens even when execution throws.
        m_connection->markWritten();
        m_statement->execute(st.get(), transaction, m_input->meta.get(), m_input->buffer.data(), nullptr, nullptr);
    });
}

// Binds the parameters, opens a server cursor that returns rows in m_outMeta's layout, and returns
// a Cursor that shares the column layout. The Cursor holds no reference to this Statement unless
// keepStatement is given one.
Cursor Statement::open(const std::vector<Value> &params)
{
    return fb::guarded([&] {
        bind(params);
        fb::Status st;
        IResultSet *rs = m_statement->openCursor(st.get(), m_connection->activeTransaction(), m_input->meta.get(),
                                                 m_input->buffer.data(), m_outMeta, 0);
        return Cursor(m_connection, rs, m_columns, m_outLength);
    });
}

// The fetch buffer is sized to the output message length, and rows are decoded straight from it.
Cursor::Cursor(Connection *connection, IResultSet *resultSet,
               std::shared_ptr<const std::vector<ColumnLayout>> columns, unsigned bufferLength)
    : m_connection(connection), m_resultSet(resultSet), m_columns(std::move(columns)), m_buffer(bufferLength)
{
}

// Closes the server cursor when a Cursor is dropped before it has been read to the end.
Cursor::~Cursor()
{
    close();
}

// Nulling the source's result set leaves it closed, so its destructor does nothing.
Cursor::Cursor(Cursor &&o) noexcept
    : m_connection(o.m_connection), m_resultSet(o.m_resultSet), m_columns(std::move(o.m_columns)),
      m_buffer(std::move(o.m_buffer)), m_statement(std::move(o.m_statement))
{
    o.m_resultSet = nullptr;
}

// Closes any cursor this object held before taking over the other's.
Cursor &Cursor::operator=(Cursor &&o) noexcept
{
    if (this != &o) {
        close();
        m_connection = o.m_connection;
        m_resultSet = o.m_resultSet;
        m_columns = std::move(o.m_columns);
        m_buffer = std::move(o.m_buffer);
        m_statement = std::move(o.m_statement);
        o.m_resultSet = nullptr;
    }
    return *this;
}

// Fetches the next row into the buffer. At the end of the set it closes the cursor, so later calls
// return false without going to the server. Getters read the last row fetched.
bool Cursor::next()
{
    if (!m_resultSet)
        return false;
    return fb::guarded([&] {
        fb::Status st;
        if (m_resultSet->fetchNext(st.get(), m_buffer.data()) == IStatus::RESULT_OK)
            return true;
        close();
        return false;
    });
}

// Replacing a statement kept earlier destroys that one.
void Cursor::keepStatement(std::unique_ptr<Statement> statement)
{
    m_statement = std::move(statement);
}

// Repeat calls do nothing, because m_resultSet is null after the first. If close() on the server
// throws, release() drops the handle instead and the error is swallowed.
void Cursor::close()
{
    if (!m_resultSet)
        return;
    fb::Status st;
    try {
        m_resultSet->close(st.get());
    } catch (const FbException &) {
        m_resultSet->release();
    }
    m_resultSet = nullptr;
}

QStringList Cursor::columnNames() const
{
    QStringList names;
    for (const auto &c : *m_columns)
        names << c.name;
    return names;
}

// Linear, case-insensitive search that returns the first match, so when two columns share a name
// the earlier one wins.
int Cursor::indexOf(const QString &name) const
{
    for (size_t i = 0; i < m_columns->size(); ++i)
        if ((*m_columns)[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Every by-name getter goes through here, so an unknown name throws db::Error naming the column.
int Cursor::require(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Поле \"%1\" не найдено").arg(name));
    return i;
}

// Unchecked: i must be below columnCount().
const unsigned char *Cursor::at(int i) const
{
    return m_buffer.data() + column(i).offset;
}

// The server's null indicator is a 2-byte value, and any nonzero value means null.
bool Cursor::isNull(int i) const
{
    short flag;
    std::memcpy(&flag, m_buffer.data() + column(i).nullOffset, 2);
    return flag != 0;
}

// Null reads as zero at scale 0. Integer columns keep their scale, so a stored 1250 with scale 2
// gives 12.50. Floating columns go to six decimals, so 2.5 becomes {2500000, 6}. Other types are
// parsed from their text.
Decimal Cursor::toDecimal(int i) const
{
    if (isNull(i))
        return {};
    const ColumnLayout &c = column(i);
    switch (c.type) {
    case SQL_SHORT: {
        int16_t x;
        std::memcpy(&x, at(i), 2);
        return {x, c.scale};
    }
    case SQL_LONG: {
        int32_t x;
        std::memcpy(&x, at(i), 4);
        return {x, c.scale};
    }
    case SQL_INT64: {
        int64_t x;
        std::memcpy(&x, at(i), 8);
        return {x, c.scale};
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        // Kept to the six decimals of a stored quantity.
        const double d = toDouble(i);
        return {static_cast<int64_t>(std::llround(d * 1e6)), 6};
    }
    default: {
        bool ok = false;
        const QString s = toString(i).trimmed();
        const int dot = s.indexOf(u'.');
        const int scale = dot < 0 ? 0 : int(s.size() - dot - 1);
        // "12.345" gives scale 3 and digits 12345; only a dot counts as a separator, and any other
        // non-digit text throws.
        const qlonglong x = QString(s).remove(u'.').toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("Значение \"%1\" не является числом").arg(s));
        return {x, scale};
    }
    }
}

// Rounds half away from zero to a whole number, so 2.5 gives 3 and -2.5 gives -3.
int64_t Cursor::toInt64(int i) const
{
    const Decimal d = toDecimal(i);
    return d.rescaled(0);
}

int32_t Cursor::toInt(int i) const
{
    return static_cast<int32_t>(toInt64(i));
}

// Floating columns are read directly. Others go through toDecimal, so a stored 1250 with scale 2
// gives 12.5. Null reads as 0.0.
double Cursor::toDouble(int i) const
{
    if (isNull(i))
        return 0.0;
    const ColumnLayout &c = column(i);
    if (c.type == SQL_DOUBLE || c.type == SQL_D_FLOAT) {
        double x;
        std::memcpy(&x, at(i), 8);
        return x;
    }
    if (c.type == SQL_FLOAT) {
        float x;
        std::memcpy(&x, at(i), 4);
        return x;
    }
    return toDecimal(i).toDouble();
}

// Fixed-length text loses its trailing blanks, varchar reads its 2-byte length prefix, blob text
// is fetched from the server on every call, and exact numbers use Decimal's text with a dot.
QString Cursor::toString(int i) const
{
    if (isNull(i))
        return {};
    const ColumnLayout &c = column(i);
    const unsigned char *p = at(i);
    switch (c.type) {
    case SQL_TEXT: {
        // c.length is the column's byte width, so the padding is read in too and then chopped.
        QString s = QString::fromUtf8(reinterpret_cast<const char *>(p), c.length);
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    }
    case SQL_VARYING: {
        unsigned short len;
        std::memcpy(&len, p, 2);
        return QString::fromUtf8(reinterpret_cast<const char *>(p + 2), len);
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, p, sizeof id);
        return fb::guarded([&] { return QString::fromUtf8(readBlob(m_connection, id)); });
    }
    case SQL_TYPE_DATE:
        return toDate(i).toString(Qt::ISODate);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // Fifteen significant digits print 0.1 as 0.1 rather than its binary expansion.
        return QString::number(toDouble(i), 'g', 15);
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return toDecimal(i).toString();
    }
}

// Decodes dates, and the date part of timestamps, through the util interface. Other types are
// parsed as ISO text (yyyy-MM-dd), which gives an invalid QDate on failure. Null also gives an
// invalid QDate.
QDate Cursor::toDate(int i) const
{
    if (isNull(i))
        return {};
    const ColumnLayout &c = column(i);
    unsigned y = 0, m = 0, d = 0;
    if (c.type == SQL_TYPE_DATE) {
        ISC_DATE x;
        std::memcpy(&x, at(i), 4);
        fb::util()->decodeDate(x, &y, &m, &d);
    } else if (c.type == SQL_TIMESTAMP) {
        ISC_TIMESTAMP x;
        std::memcpy(&x, at(i), sizeof x);
        fb::util()->decodeDate(x.timestamp_date, &y, &m, &d);
    } else {
        return QDate::fromString(toString(i), Qt::ISODate);
    }
    return QDate(int(y), int(m), int(d));
}

// Integers with scale 0 become qlonglong and scaled ones become Decimal, so a stored 1250 with
// scale 2 keeps its exact digits; timestamps are returned through toDate as their date alone.
QVariant Cursor::value(int i) const
{
    if (isNull(i))
        return {};
    const ColumnLayout &c = column(i);
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale == 0)
            return QVariant::fromValue<qlonglong>(toInt64(i));
        return QVariant::fromValue(toDecimal(i));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return toDouble(i);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return toDate(i);
    default:
        return toString(i);
    }
}

} // namespace db
