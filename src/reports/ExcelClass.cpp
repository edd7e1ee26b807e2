/*
 * Implements the report template engine. The constructor reads the template found under the
 * working folder, joins its broken lines and fills the header placeholders. It then opens the
 * result through a QSaveFile, and only after that cuts out the four row blocks, so header values
 * already sit inside every block copy. appendRow fills copies of the blocks into stTemp, and
 * SaveAndClose places them at the first insertion marker, encodes the text and commits the file.
 */
#include "reports/ExcelClass.h"

#include "common/UserInteraction.h"
#include "common/text/TextRoutines.h"
#include "reports/HtmlCodes.h"
#include "reports/WebArchive.h"
#include "reports/Windows1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// This marker is left where each cut-out block stood. The rows of all blocks go in front of the
// first marker in the text, and the markers stay in the output as HTML comments.
const QString InsertMarker = QStringLiteral("<!--$BEGIN$-->");

QString placeholder(const QString &name)
{
    return u'$' + name + u'$';
}

// A placeholder's name: upper-case Latin letters, digits and underscores.
bool isNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

QString normalizedBreaks(QString text)
{
    // CR LF is replaced before lone CR; in the other order, each CR LF would become two line
    // breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

ReportFileError::ReportFileError()
    : AppError(QStringLiteral("Ошибка создания файла.\nЕсли файл открыт Microsoft Excel, закройте файл для пересчета."))
{
}

RowBlock StandardBlockOfKind(int kind)
{
    switch (kind) {
    case 0:
        return RowBlock::Razdel;
    case 1:
        return RowBlock::Resurs;
    case 3:
        return RowBlock::Table;
    case 2:
    case 5:
    case 6:
    case 7:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return RowBlock::Itog;
    default:
        return RowBlock::None;
    }
}

RowValues &RowValues::set(const QString &name, Cell cell)
{
    // A name that is set again keeps its first place in the list and takes the new value; a new
    // name is appended at the end.
    for (auto &[existing, old] : m_cells)
        if (existing == name) {
            old = std::move(cell);
            return *this;
        }
    m_cells.emplace_back(name, std::move(cell));
    return *this;
}

RowValues &RowValues::raw(const QString &name, const QString &value)
{
    return set(name, Cell{value, {}, false});
}

RowValues &RowValues::all(const QString &name, const QString &value)
{
    return raw(name, CodeAllToHtml(value));
}

RowValues &RowValues::cyr(const QString &name, const QString &value)
{
    return raw(name, CodeCyrToHtml(value));
}

RowValues &RowValues::number(const QString &name, const QString &value, QString (*shownCode)(const QString &))
{
    // The x:num value is the text with commas changed to full stops, so "1234,5" becomes "1234.5";
    // the shown text comes from shownCode.
    return set(name, Cell{shownCode(value), ReplaceChars(value, QStringLiteral(","), u'.'), true});
}

const RowValues::Cell *RowValues::find(QStringView name) const
{
    for (const auto &[existing, cell] : m_cells)
        if (existing == name)
            return &cell;
    return nullptr;
}

QString ReadTemplateText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportFileError();
    const QByteArray bytes = file.readAll();
    // A web archive yields its HTML page; any other content goes through the Windows-1251 decoder.
    // Only a file that cannot be opened throws here.
    if (std::optional<QString> page = WebArchivePage(bytes))
        return normalizedBreaks(*page);
    return normalizedBreaks(Windows1251::decodeTemplate(bytes));
}

QString FindWithoutCase(const QString &folder, const QString &relativePath)
{
    QString path = folder;
    // Each part is looked up in the folder resolved so far, and the first entry that matches
    // without regard to case wins. A part with no match stays as written, and so do all the parts
    // after it.
    for (const QString &part : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        const QDir dir(path);
        QString found = part;
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        path = dir.filePath(found);
    }
    return path;
}

TResultDoc::TResultDoc(const Form &form, const QString &workDir, const QString &stFile, const ExcelAktInfoRec &info,
                       UserInteraction &ui, const Headers &headers)
{
    mPattern = ReadTemplateText(FindWithoutCase(workDir, form.templatePath));
    CorrectPattern();

    replaceHeader(QStringLiteral("TITLE"), form.title);
    // For example, StrNum "12", ObjectKod "3" and SmetaKod "7" give "№_12_3_7".
    replaceHeader(QStringLiteral("TITUL_NUM"),
                  QStringLiteral("№_%1_%2_%3").arg(info.StrNum, info.ObjectKod, info.SmetaKod));
    replaceHeader(QStringLiteral("SHEET_NAME"), CodeAllToHtml(form.sheetName));
    for (const auto &[name, value] : headers)
        replaceHeader(name, value);

    const QString folder = QFileInfo(stFile).absolutePath();
    if (!QDir().mkpath(folder))
        ui.error(form.folderError);
    // The result goes to a temporary file beside it and replaces the old one on saving.
    fFile = std::make_unique<QSaveFile>(stFile);
    if (QFileInfo(stFile).isDir() || !fFile->open(QIODevice::WriteOnly))
        throw ReportFileError();

    GetDocRepeat(mPattern);
}

TResultDoc::~TResultDoc() = default;

void TResultDoc::replaceHeader(const QString &name, const QString &value)
{
    mPattern = ReplaceAllStr(mPattern, placeholder(name), value);
}

void TResultDoc::CorrectPattern()
{
    // Removes every "=" at the end of a line, joining that line with the next. Line breaks are
    // already plain "\n" at this point, so "=\r\n" is covered too.
    mPattern = ReplaceAllStr(mPattern, QStringLiteral("=\n"), QString());
}

void TResultDoc::GetDocRepeat(QString &stPattern)
{
    const std::pair<const char *, QString *> blocks[] = {
        {"RAZDEL", &stDocRazdel}, {"TABLE", &stDocTable}, {"RESURS", &stDocResurs}, {"ITOG", &stDocItog}};
    for (const auto &[name, field] : blocks) {
        const QString opening = QStringLiteral("<!--$BEGIN_%1$-->").arg(QLatin1String(name));
        const qsizetype open = stPattern.indexOf(opening);
        field->clear();
        if (open < 0)
            continue;
        // A block runs from just after its BEGIN comment up to its END comment. Both comments stay
        // in the template, around the marker that replaces the block.
        const qsizetype begin = open + opening.size();
        const qsizetype end = stPattern.indexOf(QStringLiteral("<!--$END_%1$-->").arg(QLatin1String(name)));
        if (end >= begin)
            *field = stPattern.mid(begin, end - begin);
        stPattern = ReplaceAllStr(stPattern, *field, InsertMarker);
    }
}

const QString &TResultDoc::blockText(RowBlock block) const
{
    static const QString none;
    switch (block) {
    case RowBlock::Razdel:
        return stDocRazdel;
    case RowBlock::Table:
        return stDocTable;
    case RowBlock::Resurs:
        return stDocResurs;
    case RowBlock::Itog:
        return stDocItog;
    case RowBlock::None:
        break;
    }
    return none;
}

int TResultDoc::GetInsertPos(const QString &st)
{
    return int(st.indexOf(InsertMarker)) + 1;
}

QString TResultDoc::filled(const QString &block, const RowValues &values) const
{
    QString out;
    out.reserve(block.size() + 512);
    const QStringView text(block);
    qsizetype done = 0;
    qsizetype start = 0;
    // Trace for "<td>$R_5$</td>" with R_5 numeric and the value "1234,5": the "$" follows ">", so
    // the output gets "<td". Then come x:num and sdval "1234.5", then sdnum General because "<td"
    // has none. Last come ">", the shown text and "</td>".
    while ((start = text.indexOf(u'$', start)) >= 0) {
        qsizetype end = start + 1;
        while (end < text.size() && isNameChar(text[end]))
            ++end;
        if (end == start + 1 || end == text.size() || text[end] != u'$') {
            start = end; // no name, or not closed: the next "$" may open one
            continue;
        }
        const RowValues::Cell *cell = values.find(text.mid(start + 1, end - start - 1));
        if (!cell) {
            start = end; // an unknown name stays; its closing "$" may open the next
            continue;
        }
        // Only a placeholder directly after ">" gets the number attributes; anywhere else, a
        // numeric cell is written as its shown text alone.
        const bool afterTag = start > 0 && text[start - 1] == u'>';
        if (cell->numeric && afterTag) {
            out += text.mid(done, start - 1 - done);
            // Excel reads x:num, LibreOffice Calc sdval with its format from sdnum:
            // both hold the number whatever the reader's regional format.
            out += QStringLiteral(" x:num=\"%1\" sdval=\"%1\"").arg(cell->number);
            // The tag being reopened starts at the last "<" before the placeholder. If that tag
            // already has an sdnum, it is kept and no second one is added.
            const qsizetype tagStart = text.lastIndexOf(u'<', start - 1);
            if (!text.mid(tagStart, start - tagStart).contains(QLatin1String("sdnum"), Qt::CaseInsensitive))
                out += QLatin1String(" sdnum=\"1033;0;General\"");
            out += u'>';
        } else {
            out += text.mid(done, start - done);
        }
        out += cell->shown;
        done = start = end + 1;
    }
    out += text.mid(done);
    return out;
}

void TResultDoc::appendRow(RowBlock block, const RowValues &values)
{
    if (block != RowBlock::None)
        stTemp += filled(blockText(block), values);
}

void TResultDoc::SaveAndClose()
{
    const int pos = GetInsertPos(mPattern);
    // With no marker, the rows go at the very start. A marker at index 100 gives pos 101 and at
    // 100, so the rows follow the first 100 characters.
    const qsizetype at = pos > 0 ? pos - 1 : 0;
    QByteArray bytes;
    Windows1251::appendWithCrLf(bytes, QStringView(mPattern).left(at));
    Windows1251::appendWithCrLf(bytes, stTemp);
    Windows1251::appendWithCrLf(bytes, QStringView(mPattern).mid(at));
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        bytes.append("\r\n", 2);
    stTemp.clear();
    // A failed write also makes commit refuse, so either check throws before the target file is
    // touched.
    if (fFile->write(bytes) < 0 || !fFile->commit())
        throw ReportFileError();
}
