/*
 * Decodes the record layer of BIFF workbook streams. RecordStream walks the stream's records by
 * their 4-byte headers (a little-endian type, then a size), and continuations gathers the CONTINUE
 * records that follow one. FieldReader then reads fields across that record and its continuations
 * as if they were one run of bytes. Numbers come from little-endian doubles or packed RK values,
 * and error codes map to their cell text. Once a FieldReader read runs past its last segment, m_ok
 * turns false and u8, u16 and u32 return 0 from then on, so callers check ok() after a group of
 * reads.
 */
#include "common/workbook/BiffRecords.h"

#include <cstring>

namespace workbook::biff {

double f64(QByteArrayView data, qsizetype offset)
{
    // Copies the bits of the 8 little-endian bytes at offset into the double, so the IEEE value is
    // taken exactly and not converted. offset + 8 must lie within data; nothing here checks it.
    const quint64 bits = qFromLittleEndian<quint64>(data.data() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double rkNumber(quint32 rk)
{
    double value = 0;
    // Bit 1 set: the upper 30 bits are a signed integer, shifted down as a qint32 so the sign is
    // kept. For example, rk 0x0000000A gives 10 >> 2 = 2.
    if (rk & 2) {
        value = static_cast<qint32>(rk) >> 2;
    } else {
        // Otherwise those 30 bits, with both flag bits cleared, become the upper 32 bits of a
        // double whose lower 32 bits are zero.
        const quint64 bits = static_cast<quint64>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    // Bit 0 set means the number was stored times 100. For example, integer 100 with both flags
    // set is rk 0x193, which gives 100 / 100 = 1.
    return (rk & 1) ? value / 100 : value;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    // Unknown codes get the same text as code 0x2A.
    default: return QStringLiteral("#N/A");
    }
}

bool RecordStream::next(Record &record)
{
    // Fewer than 4 bytes left for a header is a clean end only when nothing at all is left; a
    // stray 1 to 3 bytes mark the stream damaged. Nothing here clears the flag.
    if (m_position + 4 > m_stream.size()) {
        m_damaged = m_damaged || m_position < m_stream.size();
        return false;
    }
    const quint16 size = le16(m_stream, m_position + 2);
    // The position stays on the bad header, so every later call also returns false.
    if (m_position + 4 + size > m_stream.size()) {
        m_damaged = true;
        return false;
    }
    record.type = le16(m_stream, m_position);
    record.data = m_stream.sliced(m_position + 4, size);
    m_position += 4 + size;
    return true;
}

std::vector<QByteArrayView> RecordStream::continuations()
{
    std::vector<QByteArrayView> segments;
    // Peeks at the next type without consuming it, so the first non-CONTINUE record is left for
    // the following next(). A damaged CONTINUE ends the list with the segments gathered so far.
    while (m_position + 4 <= m_stream.size() && le16(m_stream, m_position) == Continue) {
        Record record;
        if (!next(record))
            break;
        segments.push_back(record.data);
    }
    return segments;
}

bool FieldReader::atSegmentEnd()
{
    // Steps over used-up and empty segments to the first one with a byte left. Running out of
    // segments sets m_ok false for good, and the result is true when no byte can be read.
    while (m_segment < m_segments.size() && m_position >= m_segments[m_segment].size()) {
        ++m_segment;
        m_position = 0;
    }
    if (m_segment >= m_segments.size())
        m_ok = false;
    return !m_ok;
}

quint8 FieldReader::u8()
{
    if (!m_ok || atSegmentEnd())
        return 0;
    return static_cast<quint8>(m_segments[m_segment][m_position++]);
}

quint16 FieldReader::u16()
{
    const quint16 low = u8();
    // Low byte first; a value that straddles two segments takes its high byte from the next
    // segment.
    return static_cast<quint16>(low | (u8() << 8));
}

quint32 FieldReader::u32()
{
    const quint32 low = u16();
    return low | (static_cast<quint32>(u16()) << 16);
}

void FieldReader::skip(qint64 count)
{
    // Skipping exactly to the last byte of the last segment leaves m_ok true; skipping beyond it
    // sets m_ok false.
    while (count > 0 && m_ok && !atSegmentEnd()) {
        const qint64 step = std::min<qint64>(count, m_segments[m_segment].size() - m_position);
        m_position += step;
        count -= step;
    }
}

QString FieldReader::characters(int count, bool twoBytes)
{
    QString text;
    text.reserve(count);
    while (count > 0 && m_ok) {
        if (m_position >= m_segments[m_segment].size()) {
            // The string goes on in the next CONTINUE record, after a flags byte of its own.
            if (m_segment + 1 >= m_segments.size()) {
                m_ok = false;
                break;
            }
            ++m_segment;
            m_position = 0;
            // Only bit 0 of the new flags byte counts. It sets the width for the rest of the
            // string, so the width may change at each segment boundary.
            twoBytes = (u8() & 0x01) != 0;
            continue;
        }
        const QByteArrayView segment = m_segments[m_segment];
        const qsizetype left = segment.size() - m_position;
        if (twoBytes) {
            // Takes only whole characters. For example, 5 bytes left for 4 characters gives n = 2,
            // and the lone byte left over then yields n = 0 on the next pass.
            const int n = static_cast<int>(std::min<qsizetype>(count, left / 2));
            if (n == 0) { // half a character
                m_ok = false;
                break;
            }
            for (int i = 0; i < n; ++i)
                text += QChar(le16(segment, m_position + 2 * i));
            m_position += 2 * n;
            count -= n;
        } else {
            const int n = static_cast<int>(std::min<qsizetype>(count, left));
            // One-byte characters are read as Latin-1, one code point per byte.
            text += QLatin1StringView(segment.data() + m_position, n);
            m_position += n;
            count -= n;
        }
    }
    return text;
}

QString FieldReader::unicodeString(int lengthSize)
{
    // No check between the header reads is needed, because each read after a failure yields 0; the
    // single m_ok check below covers them all.
    const int count = lengthSize == 1 ? u8() : u16();
    const quint8 flags = u8();
    const quint16 runs = (flags & 0x08) ? u16() : 0;
    const quint32 phonetic = (flags & 0x04) ? u32() : 0;
    if (!m_ok)
        return {};
    QString text = characters(count, (flags & 0x01) != 0);
    // Moves the reader onto the next field. Each formatting run takes 4 bytes, and the phonetic
    // size is read above, so 3 runs and 10 phonetic bytes skip 22 bytes.
    skip(4 * static_cast<qint64>(runs) + phonetic);
    return text;
}

QString FieldReader::byteString(int lengthSize, QStringDecoder &decoder)
{
    // The count is of bytes and there is no flags byte; all bytes are gathered first and then
    // decoded in one call.
    const int count = lengthSize == 1 ? u8() : u16();
    QByteArray bytes;
    bytes.reserve(count);
    for (int i = 0; i < count && m_ok; ++i)
        bytes += static_cast<char>(u8());
    return decoder.decode(bytes);
}

} // namespace workbook::biff
