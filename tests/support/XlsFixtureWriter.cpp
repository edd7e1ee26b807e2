/*
 * Writes a FixtureWorkbook as a binary Excel file, in BIFF8 by default or BIFF5 under
 * options.biff5, packed into an OLE container by writeOleFile. BiffWriter builds one little-endian
 * record stream. writeXls first gathers the distinct texts for the shared string table, then
 * writes the workbook globals with a placeholder offset for each sheet, then writes each sheet,
 * patching that sheet's offset as it begins. A number goes in the most compact record its value
 * allows, and options add a chart substream, short shared-string records or an encryption record.
 */
#include "XlsFixtureWriter.h"

#include "ContainerFiles.h"

#include <QStringEncoder>
#include <QtEndian>

#include <cstring>
#include <map>

namespace fixtures {

namespace {

void put16(QByteArray &out, int value)
{
    // Little-endian, low byte first; only the low 16 bits of value are kept.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(QByteArray &out, quint32 value)
{
    // The low half goes first, so all four bytes come out little-endian.
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}

void putDouble(QByteArray &out, double value)
{
    // The IEEE 754 bits of the double, low word first, as BIFF stores an 8-byte number.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put32(out, static_cast<quint32>(bits));
    put32(out, static_cast<quint32>(bits >> 32));
}

bool isWide(QStringView text)
{
    // True when any character lies above 0xFF and cannot go in one byte; Cyrillic text is
    // therefore always wide.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

void putChars(QByteArray &out, QStringView text, bool wide)
{
    // Two bytes per character when wide, otherwise the low byte alone, which is enough only
    // because callers pass wide from isWide.
    for (const QChar c : text) {
        if (wide)
            put16(out, c.unicode());
        else
            out += static_cast<char>(c.unicode());
    }
}

// The RK form of a number when it holds the number exactly.
bool toRk(double value, quint32 &rk)
{
    // Decodes a candidate the way a reader would: with bit 1 set, a signed integer in the upper 30
    // bits; otherwise the upper 30 bits of a double's high word. Bit 0 set divides the result by
    // 100. The candidate counts only if this gives the value back exactly.
    auto exact = [value](quint32 candidate) {
        double decoded = 0;
        if (candidate & 2) {
            decoded = static_cast<qint32>(candidate) >> 2;
        } else {
            const quint64 bits = static_cast<quint64>(candidate & 0xFFFFFFFCu) << 32;
            std::memcpy(&decoded, &bits, sizeof decoded);
        }
        if (candidate & 1)
            decoded /= 100;
        return decoded == value;
    };
    // Tries the value as it is, then times 100 with bit 0 set. 1200 is an integer, so 1200 << 2 |
    // 2 = 4802, which decodes to 1200. 1.5 is not an integer, but its double has zero low bits, so
    // the high word with its two low bits cleared holds it.
    for (const bool hundredths : {false, true}) {
        const double scaled = hundredths ? value * 100 : value;
        // The integer form needs a whole number below 2^29 in magnitude so that it fits in 30
        // signed bits after the shift.
        if (scaled == static_cast<double>(static_cast<qint64>(scaled)) && std::abs(scaled) < (1 << 29)) {
            const quint32 candidate = (static_cast<quint32>(static_cast<qint32>(scaled)) << 2) | 2u | (hundredths ? 1u : 0u);
            if (exact(candidate)) {
                rk = candidate;
                return true;
            }
        }
        quint64 bits = 0;
        std::memcpy(&bits, &scaled, sizeof bits);
        const quint32 candidate = static_cast<quint32>(bits >> 32) & 0xFFFFFFFCu;
        // The low 34 bits must be zero: 32 are dropped with the low word, and 2 are cleared for
        // the flags.
        if ((bits & 0x3FFFFFFFFull) == 0 && exact(candidate | (hundredths ? 1u : 0u))) {
            rk = candidate | (hundredths ? 1u : 0u);
            return true;
        }
    }
    // false leaves rk unchanged, and the caller writes a full 8-byte number instead.
    return false;
}

// Accumulates the record stream in stream; it holds the options by reference, so they must outlive
// it, as writeXls's own parameter does.
class BiffWriter
{
public:
    explicit BiffWriter(const XlsOptions &options) : m_options(options), m_encoder("windows-1251") {}

    QByteArray stream;

    void record(int type, const QByteArray &body)
    {
        // Each record is a 2-byte type, a 2-byte body length and then the body.
        put16(stream, type);
        put16(stream, static_cast<int>(body.size()));
        stream += body;
    }

    // A string with a 1- or 2-byte count, in the form of the BIFF version.
    QByteArray string(const QString &text, int lengthSize) const
    {
        QByteArray out;
        // BIFF5 counts encoded Windows-1251 bytes and has no flags byte; BIFF8 counts UTF-16 units
        // and adds a flags byte, 1 for two-byte characters.
        if (m_options.biff5) {
            const QByteArray bytes = m_encoder.encode(text);
            lengthSize == 1 ? void(out += static_cast<char>(bytes.size())) : put16(out, static_cast<int>(bytes.size()));
            return out + bytes;
        }
        lengthSize == 1 ? void(out += static_cast<char>(text.size())) : put16(out, static_cast<int>(text.size()));
        const bool wide = isWide(text);
        out += static_cast<char>(wide ? 1 : 0);
        putChars(out, text, wide);
        return out;
    }

    void bof(int kind)
    {
        QByteArray body;
        // The version follows options.biff5, then comes the kind passed in; BIFF8 adds eight more
        // bytes.
        put16(body, m_options.biff5 ? 0x0500 : 0x0600);
        put16(body, kind);
        put16(body, 0x0DBB);
        put16(body, 0x07CC);
        if (!m_options.biff5) {
            put32(body, 0);
            put32(body, 6);
        }
        record(0x0809, body);
    }

    // The shared string table, split into CONTINUE records at the limit; a string's
    // characters go on in the next record after a flags byte of their own.
    void sst(const QStringList &strings, const std::vector<bool> &withRun, int references)
    {
        // limit caps each record body in bytes; at 40, as one source passes, most Cyrillic texts
        // of the estimate spill across several records.
        const int limit = m_options.sstRecordLimit;
        std::vector<QByteArray> records(1);
        // The body starts with the count of all text cells and then the count of distinct strings.
        put32(records.back(), static_cast<quint32>(references));
        put32(records.back(), static_cast<quint32>(strings.size()));
        for (qsizetype i = 0; i < strings.size(); ++i) {
            const QString &text = strings[i];
            bool wide = isWide(text);
            const bool run = withRun[static_cast<size_t>(i)];
            const int header = run ? 5 : 3;
            // A string's count, flags and first character must share a record, so a header that
            // would not fit starts a new record.
            if (records.back().size() + header + (wide ? 2 : 1) > limit)
                records.emplace_back();
            QByteArray &first = records.back();
            put16(first, static_cast<int>(text.size()));
            // Flag bit 0 marks two-byte characters, and bit 3 marks a run count, written next as
            // 1.
            first += static_cast<char>((wide ? 1 : 0) | (run ? 8 : 0));
            if (run)
                put16(first, 1);
            QStringView rest = text;
            while (!rest.isEmpty()) {
                QByteArray &current = records.back();
                // Room is what the current record still holds, counted in characters of the
                // current width.
                const qsizetype room = (limit - current.size()) / (wide ? 2 : 1);
                const qsizetype n = std::min(room, rest.size());
                putChars(current, rest.first(n), wide);
                rest = rest.sliced(n);
                if (!rest.isEmpty()) {
                    records.emplace_back();
                    wide = isWide(rest); // the continued part may change width
                    // A continuation record opens with its own flags byte and carries no count.
                    records.back() += static_cast<char>(wide ? 1 : 0);
                }
            }
            if (run) {
                // The 4-byte run entry is never split: it moves whole to a new record when it does
                // not fit.
                if (records.back().size() + 4 > limit)
                    records.emplace_back();
                put16(records.back(), 0); // from the first character
                put16(records.back(), 0); // font 0
            }
        }
        // The first record is the table itself; the rest follow it as CONTINUE records.
        record(0x00FC, records.front());
        for (size_t i = 1; i < records.size(); ++i)
            record(0x003C, records[i]);
    }

private:
    // A reference, valid only while the caller's XlsOptions lives.
    const XlsOptions &m_options;
    // mutable because encoding changes the encoder's state, while string() is const.
    mutable QStringEncoder m_encoder;
};

bool hasRun(const FixtureCell &cell)
{
    // Column-3 texts with an inner space get one formatting run, so the reader meets rich strings:
    // "Трубы стальные" gets one, "Трубы" does not.
    return cell.column == 3 && cell.text.contains(u' ') && !cell.text.endsWith(u' ');
}

} // namespace

void writeXls(const FixtureWorkbook &book, const QString &path, XlsOptions options)
{
    const bool biff5 = options.biff5;
    BiffWriter w(options);
    // The second cell-format record written below, the one using format 164, has index 1.
    constexpr int dateXf = 1;

    QStringList strings;
    std::vector<bool> withRun;
    std::map<QString, int> stringIndex;
    int references = 0;
    for (const FixtureSheet &sheet : book.sheets) {
        for (const FixtureCell &cell : sheet.cells) {
            // Only Text cells enter the table; a TextFormula's result goes in a string record
            // after its formula.
            if (cell.kind != FixtureCell::Kind::Text)
                continue;
            // references counts every text cell, duplicates included, while strings keeps the
            // first occurrence of each text.
            ++references;
            if (stringIndex.emplace(cell.text, static_cast<int>(strings.size())).second) {
                strings << cell.text;
                withRun.push_back(hasRun(cell));
            }
        }
    }

    w.bof(0x0005);
    if (options.encrypted) {
        QByteArray body;
        put16(body, 1); // RC4
        body += QByteArray(52, '\x11');
        w.record(0x002F, body);
    }
    QByteArray codePage;
    // 1251 matches the encoder that BIFF5 strings go through.
    put16(codePage, biff5 ? 1251 : 1200);
    w.record(0x0042, codePage);
    w.record(0x0022, QByteArray(2, '\0'));
    QByteArray format;
    // Format 164 is the date format that the date cell format refers to.
    put16(format, 164);
    format += w.string(QStringLiteral("DD.MM.YYYY"), biff5 ? 1 : 2);
    w.record(0x041E, format);
    // Two cell formats: index 0 uses format 0 and index 1 uses 164; BIFF5 bodies are 4 bytes
    // shorter.
    for (const int id : {0, 164}) {
        QByteArray xf;
        put16(xf, 0);
        put16(xf, id);
        xf += QByteArray(biff5 ? 12 : 16, '\0');
        w.record(0x00E0, xf);
    }
    std::vector<qsizetype> sheetPositions;
    for (const FixtureSheet &sheet : book.sheets) {
        // The + 4 skips the record header, so the position is that of the 4-byte offset field the
        // sheet loop patches.
        sheetPositions.push_back(w.stream.size() + 4);
        QByteArray body;
        put32(body, 0); // filled in below
        body += '\0';   // visible
        body += '\0';   // a worksheet
        body += w.string(sheet.name, 1);
        w.record(0x0085, body);
    }
    // BIFF5 has no shared string table; its text cells carry their strings inline.
    if (!biff5)
        w.sst(strings, withRun, references);
    // An empty record of this type closes the globals, as it closes each sheet and the chart
    // below.
    w.record(0x000A, {});

    for (size_t s = 0; s < book.sheets.size(); ++s) {
        // The sheet's substream starts at the current end of the stream, and that offset goes into
        // the placeholder of its sheet record.
        qToLittleEndian<quint32>(static_cast<quint32>(w.stream.size()), w.stream.data() + sheetPositions[s]);
        w.bof(0x0010);
        const std::vector<FixtureCell> &cells = book.sheets[s].cells;
        for (size_t i = 0; i < cells.size(); ++i) {
            const FixtureCell &cell = cells[i];
            QByteArray body;
            // Rows and columns are 0-based in the file but 1-based in FixtureCell.
            put16(body, cell.row - 1);
            put16(body, cell.column - 1);
            const bool isNumber = cell.kind == FixtureCell::Kind::Number || cell.kind == FixtureCell::Kind::Date;
            // A date is written as its Excel serial with the date cell format; 2024-03-15 becomes
            // 45366.
            const double value = cell.kind == FixtureCell::Kind::Date ? excelSerial(cell.date) : cell.number;
            const int xf = cell.kind == FixtureCell::Kind::Date ? dateXf : 0;
            quint32 rk = 0;
            if (isNumber && toRk(value, rk)) {
                // A run of RK cells side by side in one row goes as one MULRK.
                size_t end = i + 1;
                quint32 nextRk = 0;
                // Only Number cells in the following columns of the same row extend the run, so a
                // date can start a run but not continue one. In the plain sheet, row 12's eight
                // numbers 1 to 8 become one record.
                while (end < cells.size() && cells[end].row == cell.row && cells[end].column == cells[end - 1].column + 1
                       && cells[end].kind == FixtureCell::Kind::Number && toRk(cells[end].number, nextRk))
                    ++end;
                if (end - i >= 2) {
                    for (size_t k = i; k < end; ++k) {
                        // nextRk was overwritten while scanning, so each value's RK form is
                        // computed again.
                        toRk(k == i ? value : cells[k].number, rk);
                        put16(body, k == i ? xf : 0);
                        put32(body, rk);
                    }
                    // The body ends with the last column, 7 for row 12. i then points at the run's
                    // last cell, which the loop's ++i passes.
                    put16(body, cells[end - 1].column - 1);
                    w.record(0x00BD, body);
                    i = end - 1;
                } else {
                    put16(body, xf);
                    put32(body, rk);
                    w.record(0x027E, body);
                }
            } else if (isNumber) {
                put16(body, xf);
                putDouble(body, value);
                // A full 8-byte number, used when no RK form is exact.
                w.record(0x0203, body);
            } else if (cell.kind == FixtureCell::Kind::Text) {
                put16(body, 0);
                if (!biff5) {
                    // A BIFF8 text cell refers to its shared string by index.
                    put32(body, static_cast<quint32>(stringIndex.at(cell.text)));
                    w.record(0x00FD, body);
                } else if (hasRun(cell)) {
                    body += w.string(cell.text, 2);
                    body += '\1'; // one formatting run: from character 0, font 0
                    body += QByteArray(2, '\0');
                    w.record(0x00D6, body);
                } else {
                    body += w.string(cell.text, 2);
                    w.record(0x0204, body);
                }
            } else {
                // Formula cells use cell format 0 whatever their result.
                put16(body, 0);
                const bool textResult = cell.kind == FixtureCell::Kind::TextFormula;
                // A text result is marked in the result field, and its text follows in a string
                // record right after the formula.
                if (textResult)
                    body += QByteArray("\0\0\0\0\0\0\xFF\xFF", 8);
                else
                    putDouble(body, cell.number);
                put16(body, 0); // flags
                put32(body, 0);
                // The formula body is 9 bytes, one token and an 8-byte number. cell.formula is
                // never written, so a reader sees only the stored result.
                put16(body, 9); // the formula: a number constant, enough for a stored result
                body += '\x1F';
                putDouble(body, textResult ? 0 : cell.number);
                w.record(0x0006, body);
                if (textResult)
                    w.record(0x0207, w.string(cell.text, 2));
            }
            // In the first sheet, after the last cell of row 1 when another row follows, a nested
            // chart substream is written; in both estimate workbooks that falls right after A1.
            if (options.embeddedChart && s == 0 && i + 1 < cells.size() && cells[i + 1].row != cell.row && cell.row == 1) {
                w.bof(0x0020);
                QByteArray chartCell;
                put16(chartCell, 0);
                put16(chartCell, 0);
                put16(chartCell, 0);
                // The chart holds a cell at row 0, column 0 with 999, a number the sheet's own A1
                // does not hold.
                putDouble(chartCell, 999);
                w.record(0x0203, chartCell);
                w.record(0x000A, {});
            }
        }
        w.record(0x000A, {});
    }
    // The OLE stream is named Book for BIFF5 and Workbook for BIFF8.
    writeOleFile(path, {{biff5 ? QStringLiteral("Book") : QStringLiteral("Workbook"), w.stream}});
}

} // namespace fixtures
