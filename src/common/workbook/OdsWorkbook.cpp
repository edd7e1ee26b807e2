/*
 * Opens an OpenDocument spreadsheet package and reads its sheets from content.xml. The constructor
 * rejects a package whose manifest mentions encryption data, reads content.xml once into
 * m_content, and tries the byte scan of ods::scanContent. When the scan succeeds, the sheet names
 * come from it, and readSheet parses only the chosen table. That table is fed through PiecesDevice
 * as the root start tag, the table's bytes, and the root end tag. When the scan fails, the names
 * and the sheets both come from full parses of m_content.
 */
#include "common/workbook/OdsWorkbook.h"

#include "common/workbook/WorkbookError.h"
#include "common/workbook/ZipPackage.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace workbook {

namespace {

// Pieces of bytes read one after the other without joining them: a table of
// content.xml inside its document element.
class PiecesDevice : public QIODevice
{
public:
    // The views must stay valid while the device is read; m_left starts as their total size.
    explicit PiecesDevice(std::vector<QByteArrayView> pieces) : m_pieces(std::move(pieces))
    {
        for (const QByteArrayView piece : m_pieces)
            m_left += piece.size();
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Adds the bytes not yet handed over to those already in QIODevice's buffer.
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + m_left; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        qint64 done = 0;
        // One call may copy across several pieces. An empty piece gives n = 0 and is passed over,
        // since its position already equals its size.
        while (done < maxSize && m_piece < m_pieces.size()) {
            const QByteArrayView piece = m_pieces[m_piece];
            const qint64 n = std::min<qint64>(maxSize - done, piece.size() - m_position);
            std::memcpy(data + done, piece.data() + m_position, static_cast<size_t>(n));
            done += n;
            m_position += n;
            if (m_position == piece.size()) {
                ++m_piece;
                m_position = 0;
            }
        }
        m_left -= done;
        // Returns -1 only when bytes were asked for and every piece is used up.
        return done > 0 || maxSize == 0 ? done : -1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::vector<QByteArrayView> m_pieces;
    size_t m_piece = 0;
    qint64 m_position = 0;
    qint64 m_left = 0;
};

} // namespace

OdsWorkbook::OdsWorkbook(const QString &path, std::unique_ptr<ZipPackage> package)
    : Workbook(path), m_package(std::move(package))
{
    const QString manifest = QStringLiteral("META-INF/manifest.xml");
    // Any mention of encryption-data in the manifest counts as encryption, and this is checked
    // before content.xml is read.
    if (m_package->contains(manifest) && m_package->read(manifest).contains("encryption-data"))
        throw WorkbookError(WorkbookError::Reason::Encrypted, path);
    m_content = m_package->read(QStringLiteral("content.xml"));
    m_scanned = ods::scanContent(m_content, m_layout);
    if (m_scanned) {
        for (const ods::ContentLayout::Table &table : m_layout.tables)
            m_sheetNames << table.name;
    } else {
        QBuffer content(&m_content);
        content.open(QIODevice::ReadOnly);
        // Lists the table names from a full parse of content.xml; a parse error goes to damaged().
        if (!ods::readSheetNames(content, m_sheetNames))
            damaged();
    }
}

OdsWorkbook::~OdsWorkbook() = default;

void OdsWorkbook::readSheet(int index, SheetGridBuilder &cells)
{
    bool read = false;
    if (m_scanned) {
        // at() throws for an index outside the scanned tables rather than reading past them.
        const ods::ContentLayout::Table &table = m_layout.tables.at(static_cast<size_t>(index));
        PiecesDevice alone({m_layout.rootStart, QByteArrayView(m_content).sliced(table.begin, table.end - table.begin),
                            m_layout.rootEnd});
        // The device holds the chosen table alone, so within it the table is at index 0.
        read = ods::readSheet(alone, 0, cells);
    } else {
        QBuffer content(&m_content);
        content.open(QIODevice::ReadOnly);
        read = ods::readSheet(content, index, cells);
    }
    if (!read)
        damaged();
}

} // namespace workbook
