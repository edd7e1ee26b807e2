/*
 * Helpers for SpreadsheetML packages: relationship targets resolved to part names, a part's
 * relationships read, _xHHHH_ escapes decoded, and the shared strings and per-format date flags
 * read from their parts. Each XML reader streams with QXmlStreamReader into the caller's container
 * and returns false on malformed XML; what was gathered before the error stays in the output.
 */
#include "common/workbook/XlsxParts.h"

#include "common/workbook/CellText.h"
#include "common/workbook/ZipPackage.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace workbook::xlsx {

QString resolvePartName(const QString &sourcePart, const QString &target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8()).replace(u'\\', u'/');
    QStringList parts;
    // A relative target starts from the source part's folder, an absolute one from the package
    // root. E.g. worksheets/sheet1.xml from xl/workbook.xml gives xl/worksheets/sheet1.xml, and
    // ../media/a.png from xl/worksheets/sheet1.xml gives xl/media/a.png.
    if (!decoded.startsWith(u'/')) {
        parts = sourcePart.split(u'/', Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            parts.removeLast(); // the source part's own name
    }
    for (const QString &piece : decoded.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            // A .. at the root is ignored, so the result stays within the package's part names.
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != u".") {
            parts << piece;
        }
    }
    return parts.join(u'/');
}

bool readRelationships(const ZipPackage &package, const QString &sourcePart, QHash<QString, Relationship> &out)
{
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    // E.g. xl/workbook.xml has its relationships in xl/_rels/workbook.xml.rels; for a part at the
    // root slash is -1 and the prefix is empty.
    const QString relsPart = sourcePart.left(slash + 1) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
    // A part without a relationships part simply has none, which is not a failure.
    if (!package.contains(relsPart))
        return true;
    QXmlStreamReader xml(package.read(relsPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // External targets name no part of the package, so they are skipped.
        if (attributes.value(QLatin1StringView("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0)
            continue;
        const QString type = attributes.value(QLatin1StringView("Type")).toString();
        // Only the type's last path segment is kept; a repeated Id replaces the earlier entry.
        out.insert(attributes.value(QLatin1StringView("Id")).toString(),
                   {type.mid(type.lastIndexOf(u'/') + 1), resolvePartName(sourcePart, attributes.value(QLatin1StringView("Target")).toString())});
    }
    return !xml.hasError();
}

QString decodeEscapes(const QString &text)
{
    if (!text.contains(u"_x"))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters, _x, four hex digits and _, so _x0041_ becomes A; non-hex
        // digits leave the characters as written.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = text.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                result += QChar(code);
                // Passes the rest of the escape; the loop's ++i steps over the closing _.
                i += 6;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// The text of a string item (<si>, <is>): its own <t> or the <t> of its runs,
// leaving out the phonetic reading (<rPh>). The reader stands on the item's start.
QString readStringItem(QXmlStreamReader &xml)
{
    // Text is joined over every <t>, so rich-text runs come out as one string, and escapes are
    // decoded once at the end.
    QString text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
        } else if (token == QXmlStreamReader::EndElement && (xml.name() == u"si" || xml.name() == u"is")) {
            // Stops at the item's own end so the caller's reader resumes after it.
            break;
        }
    }
    return decodeEscapes(text);
}

bool readSharedStrings(QIODevice &data, QStringList &out)
{
    QXmlStreamReader xml(&data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            out << readStringItem(xml);
    }
    return !xml.hasError();
}

bool readDateStyles(const QByteArray &data, std::vector<bool> &out)
{
    QHash<int, QString> formats;
    QXmlStreamReader xml(data);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Only xf elements inside cellXfs are counted, so each one's position in out matches a
        // cell's s attribute.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt") {
            formats.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(), xml.attributes().value(QLatin1StringView("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            // A missing or non-numeric numFmtId reads as 0.
            const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
            const auto custom = formats.constFind(id);
            out.push_back(custom != formats.cend() ? isDateFormatCode(*custom) : isBuiltInDateFormat(id));
        }
    }
    return !xml.hasError();
}

} // namespace workbook::xlsx
