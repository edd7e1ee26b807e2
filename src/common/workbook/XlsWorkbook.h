#pragma once

#include "common/workbook/Workbook.h"

#include <QByteArray>
#include <QStringDecoder>
#include <vector>

namespace workbook {

// An Excel binary workbook (.xls): BIFF8, or the older BIFF5/7 with its text in
// the workbook's code page, inside an OLE2 compound file.
class XlsWorkbook : public Workbook
{
public:
    explicit XlsWorkbook(const QString &path);

protected:
    void readSheet(int index, SheetGridBuilder &cells) override;

private:
    void readGlobals();
    void setCodePage(quint16 codePage);

    QByteArray m_stream; // the Workbook (or Book) stream
    bool m_biff8 = true;
    bool m_date1904 = false;
    QStringDecoder m_decoder;
    std::vector<quint32> m_sheetOffsets;
    QStringList m_sharedStrings;
    std::vector<bool> m_dateFormats; // by XF index
};

namespace biff {

struct SheetContext
{
    const QStringList &sharedStrings;
    const std::vector<bool> &dateFormats;
    bool date1904;
    bool biff8;
    QStringDecoder &decoder;
};

// The cells of the sheet whose BOF record is at offset; false when the stream is damaged.
bool readSheet(QByteArrayView stream, quint32 offset, const SheetContext &context, SheetGridBuilder &cells);

} // namespace biff
} // namespace workbook
