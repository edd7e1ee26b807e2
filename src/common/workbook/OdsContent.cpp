/*
 * Finds the top-level tables of content.xml by scanning its raw bytes, without a full XML parse.
 * scanContent first locates the document element's start tag past any prolog markup and builds the
 * matching end tag. It parses just that pair to learn which prefix the table namespace uses. It
 * then walks every '<', skipping comments, CDATA and declarations, and tracks how deeply tables
 * nest. Each outermost start tag is parsed inside a copy of the root tags to get its name. Cases
 * the scan cannot resolve return false, and the caller then parses the whole document.
 */
#include "common/workbook/OdsWorkbook.h"

#include <QXmlStreamReader>

namespace workbook::ods {

namespace {

const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");

// The position of the '>' that ends the tag starting at begin; quoted values may hold '>'.
qsizetype tagEnd(const QByteArray &content, qsizetype begin)
{
    // Remembers an open quote, so that only a '>' outside quoted values ends the tag; the result
    // is -1 when there is none.
    char quote = 0;
    for (qsizetype i = begin; i < content.size(); ++i) {
        const char c = content[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

// Past a comment, processing instruction or declaration starting at begin; begin itself otherwise.
qsizetype skipMarkup(const QByteArray &content, qsizetype begin)
{
    // Returns the position just past the terminator, or the end of content when the terminator is
    // missing.
    const auto past = [&content](qsizetype from, const char *end) {
        const qsizetype at = content.indexOf(end, from);
        return at < 0 ? content.size() : at + qsizetype(qstrlen(end));
    };
    const QByteArrayView rest = QByteArrayView(content).sliced(begin);
    if (rest.startsWith("<!--"))
        return past(begin, "-->");
    if (rest.startsWith("<![CDATA["))
        return past(begin, "]]>");
    if (rest.startsWith("<?"))
        return past(begin, "?>");
    // Tested after the comment and CDATA cases, since both of those also begin with "<!". A
    // declaration such as a doctype ends at its first '>'.
    if (rest.startsWith("<!"))
        return past(begin, ">");
    return begin;
}

bool isNameEnd(char c)
{
    // Marks the end of an element name, so that "table:table" is not matched by "table:table-row"
    // and the root's name is cut at the right place.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/';
}

} // namespace

bool scanContent(const QByteArray &content, ContentLayout &layout)
{
    // The document element, whose start tag declares the namespaces.
    qsizetype root = content.indexOf('<');
    // Steps over the XML declaration, comments and any doctype before the root: each '<' that
    // opens such markup is replaced by the first '<' after it.
    while (root >= 0 && skipMarkup(content, root) != root)
        root = content.indexOf('<', skipMarkup(content, root));
    const qsizetype rootClose = root < 0 ? -1 : tagEnd(content, root);
    if (rootClose < 0)
        return false;
    qsizetype nameEnd = root + 1;
    while (nameEnd < content.size() && !isNameEnd(content[nameEnd]))
        ++nameEnd;
    layout.rootStart = content.mid(root, rootClose + 1 - root);
    // Built from the root's qualified name, so "<office:document-content ...>" gives
    // "</office:document-content>".
    layout.rootEnd = "</" + content.mid(root + 1, nameEnd - root - 1) + ">";

    // Parsing only the root's start and end tags yields its namespace declarations without reading
    // the rest of the document.
    QXmlStreamReader declarations(layout.rootStart + layout.rootEnd);
    if (!declarations.readNextStartElement())
        return false;
    QByteArray tableName;
    bool declared = false;
    for (const QXmlStreamNamespaceDeclaration &d : declarations.namespaceDeclarations()) {
        if (d.namespaceUri() == tableNs) {
            // The default namespace gives the unprefixed name "table", and a prefix p gives
            // "p:table". A later declaration of the same URI overrides an earlier one.
            tableName = d.prefix().isEmpty() ? QByteArray("table") : d.prefix().toUtf8() + ":table";
            declared = true;
        }
    }
    if (!declared)
        return false;
    const QByteArray open = "<" + tableName;
    const QByteArray close = "</" + tableName + ">";

    int depth = 0;
    // depth counts the table elements open at this point, so only tables not inside another table
    // are recorded.
    for (qsizetype at = content.indexOf('<', rootClose + 1); at >= 0; ) {
        const qsizetype past = skipMarkup(content, at);
        if (past != at) {
            at = content.indexOf('<', past);
            continue;
        }
        const QByteArrayView rest = QByteArrayView(content).sliced(at);
        if (rest.startsWith(open) && rest.size() > open.size() && isNameEnd(rest[open.size()])) {
            const qsizetype end = tagEnd(content, at);
            if (end < 0)
                return false;
            // A self-closing table has '/' just before its '>'. It adds no depth, and its recorded
            // end is the end of its tag.
            const bool empty = content[end - 1] == '/';
            if (depth == 0) {
                const QByteArray tag = content.mid(at, end + 1 - at);
                // The start tag alone would leave its prefixes undeclared and its element
                // unclosed, so it is wrapped in the root tags and closed. The second start element
                // read is then the table, whose table:name becomes the sheet name.
                QXmlStreamReader start(layout.rootStart + tag + (empty ? QByteArray() : close) + layout.rootEnd);
                start.readNextStartElement();
                start.readNextStartElement();
                layout.tables.push_back({start.attributes().value(tableNs, QStringLiteral("name")).toString(), at, end + 1});
            }
            if (!empty)
                ++depth;
            at = content.indexOf('<', end + 1);
        } else if (rest.startsWith(close)) {
            // Closing the outermost table records where its element ends, just past the end tag.
            if (--depth == 0)
                layout.tables.back().end = at + close.size();
            if (depth < 0)
                return false;
            at = content.indexOf('<', at + 1);
        } else {
            at = content.indexOf('<', at + 1);
        }
    }
    // A table still open at the end of content fails the scan.
    return depth == 0;
}

} // namespace workbook::ods
