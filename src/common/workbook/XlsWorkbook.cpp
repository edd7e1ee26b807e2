/*
 * Opens a binary workbook: libgsf opens the OLE2 container and the Workbook or Book stream is
 * copied into memory, then readGlobals walks the global records once for the BIFF version, code
 * page, 1904 date mode, shared strings, sheet names with their offsets, and a date flag per XF.
 * readSheet bundles these into a SheetContext and hands one sheet's offset to biff::readSheet. The
 * decoder starts as windows-1252 until a CODEPAGE record replaces it.
 */
#include "common/workbook/XlsWorkbook.h"

#include "common/workbook/BiffRecords.h"
#include "common/workbook/CellText.h"
#include "common/workbook/WorkbookError.h"

#include <QFile>
#include <QHash>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>

#include <memory>

namespace workbook {

namespace {

// Deleter for libgsf's GObject handles, so unique_ptr releases them on every exit path, throws
// included.
struct GObjectUnref
{
    void operator()(void *object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template<typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// Streams above 1024 * 1024 * 1024 bytes are refused as damaged before a buffer is allocated.
constexpr gsf_off_t largestStream = 1024 * 1024 * 1024;

// The workbook stream of an OLE2 compound file.
QByteArray readWorkbookStream(const QString &path)
{
    GError *error = nullptr;
    GsfPtr<GsfInput> input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    if (!input) {
        // The error details are released unread; the failure is reported as an unreadable file.
        g_clear_error(&error);
        throw WorkbookError(WorkbookError::Reason::Unreadable, path);
    }
    GsfPtr<GsfInfile> container(gsf_infile_msole_new(input.get(), &error));
    if (!container) {
        g_clear_error(&error);
        throw WorkbookError(WorkbookError::Reason::Damaged, path);
    }
    int workbook = -1;
    int book = -1;
    bool encryptedPackage = false;
    for (int i = 0; i < gsf_infile_num_children(container.get()); ++i) {
        const QString name = QString::fromUtf8(gsf_infile_name_by_index(container.get(), i));
        // When both names occur, the Workbook stream is chosen over Book.
        if (name.compare(u"Workbook", Qt::CaseInsensitive) == 0)
            workbook = i;
        else if (name.compare(u"Book", Qt::CaseInsensitive) == 0)
            book = i;
        else if (name == u"EncryptedPackage")
            encryptedPackage = true; // an .xlsx protected by a password
    }
    // Checked before the stream choice, so an encrypted package, which holds no workbook stream,
    // is reported as encrypted.
    if (encryptedPackage)
        throw WorkbookError(WorkbookError::Reason::Encrypted, path);
    if (workbook < 0 && book < 0)
        throw WorkbookError(WorkbookError::Reason::NotWorkbook, path);
    GsfPtr<GsfInput> stream(gsf_infile_child_by_index(container.get(), workbook >= 0 ? workbook : book));
    const gsf_off_t size = stream ? gsf_input_size(stream.get()) : -1;
    if (size <= 0 || size > largestStream)
        throw WorkbookError(WorkbookError::Reason::Damaged, path);
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    // A failed read counts as damage, and the uninitialised buffer is not returned.
    if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8 *>(data.data())))
        throw WorkbookError(WorkbookError::Reason::Damaged, path);
    return data;
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString &path)
    : Workbook(path), m_stream(readWorkbookStream(path)), m_decoder("windows-1252", QStringDecoder::Flag::Stateless)
{
    // Runs during construction so open() finds the sheet names; a throw here abandons the object.
    readGlobals();
}

void XlsWorkbook::setCodePage(quint16 codePage)
{
    QByteArray name;
    switch (codePage) {
    case 367: name = "US-ASCII"; break;
    case 1200: return; // UTF-16: the strings of BIFF8 carry their own width
    case 10000:
    case 32768: name = "macintosh"; break;
    case 32769: name = "windows-1252"; break;
    // E.g. 1251 becomes windows-1251 and 866 becomes CP866; a name the decoder does not know keeps
    // the previous decoder.
    default: name = (codePage >= 1250 && codePage <= 1258 ? "windows-" : "CP") + QByteArray::number(codePage);
    }
    QStringDecoder decoder(name.constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid())
        m_decoder = std::move(decoder);
}

void XlsWorkbook::readGlobals()
{
    biff::RecordStream records(m_stream);
    biff::Record record;
    if (!records.next(record) || record.type != biff::Bof || record.data.size() < 4)
        damaged();
    // A BOF version of 0x0600 or above marks BIFF8 with Unicode strings; lower versions use
    // code-page byte strings.
    m_biff8 = biff::le16(record.data, 0) >= 0x0600;

    QHash<int, QString> formats;
    std::vector<int> xfFormats;
    bool ended = false;
    while (!ended && records.next(record)) {
        const QByteArrayView data = record.data;
        switch (record.type) {
        case biff::FilePass:
            // Reading stops at once; an encrypted stream is not read further.
            throw WorkbookError(WorkbookError::Reason::Encrypted, path());
        case biff::CodePage:
            if (data.size() >= 2)
                setCodePage(biff::le16(data, 0));
            break;
        case biff::DateMode:
            m_date1904 = data.size() >= 2 && biff::le16(data, 0) == 1;
            break;
        case biff::Format:
            if (data.size() >= 3) {
                biff::FieldReader fields(data.sliced(2));
                // BIFF8 format strings have a two-byte length, older ones a one-byte length in the
                // code page. Formats are matched to XFs only after the loop, once all are known.
                formats.insert(biff::le16(data, 0), m_biff8 ? fields.unicodeString(2) : fields.byteString(1, m_decoder));
            }
            break;
        case biff::Xf:
            if (data.size() >= 4)
                xfFormats.push_back(biff::le16(data, 2));
            break;
        case biff::BoundSheet:
            // Byte 5 is the sheet kind and only 0 is listed, so names and offsets stay paired by
            // index.
            if (data.size() >= 7 && static_cast<quint8>(data[5]) == 0) { // a worksheet
                biff::FieldReader fields(data.sliced(6));
                m_sheetNames << (m_biff8 ? fields.unicodeString(1) : fields.byteString(1, m_decoder));
                m_sheetOffsets.push_back(biff::le32(data, 0));
            }
            break;
        case biff::Sst: {
            // The table may run on into CONTINUE records, so all segments are read as one field
            // stream.
            std::vector<QByteArrayView> segments{data};
            for (QByteArrayView more : records.continuations())
                segments.push_back(more);
            biff::FieldReader fields(std::move(segments));
            fields.u32(); // references in all
            const quint32 unique = fields.u32();
            // Some writers count more strings than they store: keep those there are.
            for (quint32 i = 0; i < unique; ++i) {
                QString text = fields.unicodeString(2);
                // Stops at the first string that runs past the data, keeping those before it.
                if (!fields.ok())
                    break;
                m_sharedStrings << std::move(text);
            }
            break;
        }
        case biff::Eof:
            ended = true;
            break;
        default:
            break;
        }
    }
    // Records running out before the globals' EOF mean the stream is damaged.
    if (!ended)
        damaged();
    m_dateFormats.reserve(xfFormats.size());
    for (const int id : xfFormats) {
        const auto custom = formats.constFind(id);
        // A custom format code decides by its text; otherwise the number is looked up among the
        // built-in date formats.
        m_dateFormats.push_back(custom != formats.cend() ? isDateFormatCode(*custom) : isBuiltInDateFormat(id));
    }
}

void XlsWorkbook::readSheet(int index, SheetGridBuilder &cells)
{
    // The context holds references to members, so it is valid only during this call.
    const biff::SheetContext context{m_sharedStrings, m_dateFormats, m_date1904, m_biff8, m_decoder};
    // at() throws std::out_of_range for an index with no sheet.
    if (!biff::readSheet(m_stream, m_sheetOffsets.at(static_cast<size_t>(index)), context, cells))
        damaged();
}

} // namespace workbook
