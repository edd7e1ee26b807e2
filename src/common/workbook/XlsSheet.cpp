/*
 * Walks the BIFF records of one sheet from its BOF offset to the matching EOF and turns each cell
 * record into text in a SheetGridBuilder. SheetCells pairs the builder with the workbook context:
 * shared strings, a date flag per XF, the 1904 mode, the BIFF version and the code page decoder.
 * Nested BOF/EOF pairs are counted so records of embedded sub-streams are skipped, and a formula
 * with a text result is remembered until the STRING record that follows it.
 */
#include "common/workbook/BiffRecords.h"
#include "common/workbook/CellText.h"
#include "common/workbook/SheetGridBuilder.h"
#include "common/workbook/XlsWorkbook.h"

namespace workbook::biff {

namespace {

class SheetCells
{
public:
    SheetCells(const SheetContext &context, SheetGridBuilder &cells) : m_context(context), m_cells(cells) {}

    void number(int row, int column, quint16 xf, double value)
    {
        // An XF index past the table is shown as a plain number.
        const bool isDate = xf < m_context.dateFormats.size() && m_context.dateFormats[xf];
        m_cells.setCell(row, column, isDate ? serialDateText(value, m_context.date1904) : numberText(value));
    }
    void text(int row, int column, const QString &value) { m_cells.setCell(row, column, value); }

    QString string(FieldReader &fields) const
    {
        // BIFF8 strings carry their own width; older ones are bytes in the workbook's code page.
        return m_context.biff8 ? fields.unicodeString(2) : fields.byteString(2, m_context.decoder);
    }
    const QString &sharedString(quint32 index) const
    {
        static const QString none;
        // An index past the table gives an empty text, which the builder leaves unused.
        return index < static_cast<quint32>(m_context.sharedStrings.size()) ? m_context.sharedStrings[index] : none;
    }

private:
    const SheetContext &m_context;
    SheetGridBuilder &m_cells;
};

} // namespace

bool readSheet(QByteArrayView stream, quint32 offset, const SheetContext &context, SheetGridBuilder &cells)
{
    SheetCells sheet(context, cells);
    RecordStream records(stream);
    records.seek(offset);
    Record record;
    // The offset must land on a BOF record, otherwise the stream counts as damaged.
    if (!records.next(record) || record.type != Bof)
        return false;
    int depth = 1; // charts embedded in the sheet come as sub-streams of their own
    int stringRow = -1; // a formula whose text result follows in a STRING record
    int stringColumn = -1;
    while (records.next(record)) {
        const QByteArrayView data = record.data;
        if (record.type == Bof) {
            ++depth;
            continue;
        }
        // Only the EOF that brings depth back to 0 ends the sheet; running out of records before
        // it returns false.
        if (record.type == Eof) {
            if (--depth == 0)
                return true;
            continue;
        }
        if (depth != 1)
            continue;
        if (record.type == String) {
            if (stringRow >= 0) {
                // The string may spill into CONTINUE records, so all segments are read as one
                // field stream.
                std::vector<QByteArrayView> segments{data};
                for (QByteArrayView more : records.continuations())
                    segments.push_back(more);
                FieldReader fields(std::move(segments));
                sheet.text(stringRow, stringColumn, sheet.string(fields));
                stringRow = stringColumn = -1;
            }
            continue;
        }
        // Each cell record handled below starts with row, column and XF index in its first six
        // bytes.
        if (data.size() < 6)
            continue;
        const int row = le16(data, 0);
        const int column = le16(data, 2);
        const quint16 xf = le16(data, 4);
        switch (record.type) {
        case LabelSst:
            if (data.size() >= 10)
                sheet.text(row, column, sheet.sharedString(le32(data, 6)));
            break;
        case Label:
        case RString: {
            FieldReader fields(data.sliced(6));
            sheet.text(row, column, sheet.string(fields));
            break;
        }
        case Number:
            if (data.size() >= 14)
                sheet.number(row, column, xf, f64(data, 6));
            break;
        case Rk:
            if (data.size() >= 10)
                sheet.number(row, column, xf, rkNumber(le32(data, 6)));
            break;
        case MulRk:
            // After row and first column come six-byte XF and RK pairs, then a two-byte last
            // column; pair k at byte 4 + 6k goes to column first + k. E.g. 18 bytes hold pairs at
            // 4 and 10.
            for (qsizetype at = 4; at + 6 <= data.size() - 2; at += 6)
                sheet.number(row, column + static_cast<int>((at - 4) / 6), le16(data, at), rkNumber(le32(data, at + 2)));
            break;
        case BoolErr:
            if (data.size() >= 8) {
                const quint8 value = static_cast<quint8>(data[6]);
                // Byte 7 set makes byte 6 an error code, otherwise a boolean.
                sheet.text(row, column, data[7] ? errorText(value) : booleanText(value != 0));
            }
            break;
        case Formula:
            if (data.size() < 14)
                break;
            // Bytes 12 and 13 of 0xFFFF mark a non-numeric result whose kind is byte 6: 0 text in
            // a following STRING record, 1 boolean, 2 error.
            if (le16(data, 12) != 0xFFFF) {
                sheet.number(row, column, xf, f64(data, 6));
            } else if (data[6] == 0) {
                // Written when the STRING record arrives; a STRING with no pending formula is
                // ignored.
                stringRow = row;
                stringColumn = column;
            } else if (data[6] == 1) {
                sheet.text(row, column, booleanText(data[8] != 0));
            } else if (data[6] == 2) {
                sheet.text(row, column, errorText(static_cast<quint8>(data[8])));
            }
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace workbook::biff
