#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QtEndian>
#include <vector>

// The record layer of the Excel binary formats (BIFF8 of Excel 97 and later,
// BIFF5/7 of Excel 5 and 95).
namespace workbook::biff {

enum RecordType : quint16 {
    Formula = 0x0006,
    Eof = 0x000A,
    DateMode = 0x0022,
    FilePass = 0x002F,
    Continue = 0x003C,
    CodePage = 0x0042,
    BoundSheet = 0x0085,
    MulRk = 0x00BD,
    RString = 0x00D6,
    Xf = 0x00E0,
    Sst = 0x00FC,
    LabelSst = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    BoolErr = 0x0205,
    String = 0x0207,
    Rk = 0x027E,
    Format = 0x041E,
    Bof = 0x0809,
};

inline quint16 le16(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint16>(data.data() + offset);
}
inline quint32 le32(QByteArrayView data, qsizetype offset)
{
    return qFromLittleEndian<quint32>(data.data() + offset);
}
double f64(QByteArrayView data, qsizetype offset);
// The number packed in an RK value.
double rkNumber(quint32 rk);
// The text of a cell error code ("#DIV/0!").
QString errorText(quint8 code);

struct Record
{
    quint16 type = 0;
    QByteArrayView data;
};

// The records of a workbook stream in order.
class RecordStream
{
public:
    explicit RecordStream(QByteArrayView stream) : m_stream(stream) {}

    void seek(qsizetype offset) { m_position = offset; }
    // False at the end of the stream, and when a record runs past it (damaged() is true then).
    bool next(Record &record);
    bool damaged() const { return m_damaged; }
    // The CONTINUE records right after the last record read, taken from the stream.
    std::vector<QByteArrayView> continuations();

private:
    QByteArrayView m_stream;
    qsizetype m_position = 0;
    bool m_damaged = false;
};

// Reads the fields of a record and of its CONTINUE records as one run of bytes.
// Characters of a string that cross into a continuation start there with a fresh
// flags byte telling whether they are one or two bytes wide.
class FieldReader
{
public:
    explicit FieldReader(QByteArrayView data) : m_segments{data} {}
    explicit FieldReader(std::vector<QByteArrayView> segments) : m_segments(std::move(segments)) {}

    // False once a read went past the end.
    bool ok() const { return m_ok; }

    quint8 u8();
    quint16 u16();
    quint32 u32();
    void skip(qint64 count);

    // A BIFF8 string: a count of characters (lengthSize 1 or 2 bytes), a flags byte,
    // the optional counts of formatting runs and phonetic data, the characters, then
    // the runs and phonetic data, which are skipped.
    QString unicodeString(int lengthSize);
    // A BIFF5 string: a count of bytes (lengthSize 1 or 2), then the bytes in the workbook's code page.
    QString byteString(int lengthSize, QStringDecoder &decoder);

private:
    bool atSegmentEnd();
    QString characters(int count, bool twoBytes);

    std::vector<QByteArrayView> m_segments;
    size_t m_segment = 0;
    qsizetype m_position = 0;
    bool m_ok = true;
};

} // namespace workbook::biff
