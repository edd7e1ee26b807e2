#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;
class QXmlStreamReader;

namespace workbook {

class SheetGridBuilder;
class ZipPackage;

// The pieces of a SpreadsheetML package the sheet reader needs. Each reader
// returns false when the part is no well-formed XML.
namespace xlsx {

struct Relationship
{
    QString type;   // the type's last word: "worksheet", "styles", "sharedStrings", ...
    QString target; // the part name it points to, resolved against its source part
};

// A relationship target, relative to its source part or absolute ("/xl/..."), as a part name.
QString resolvePartName(const QString &sourcePart, const QString &target);
// The relationships of a part, by id; none when it has no relationships part.
bool readRelationships(const ZipPackage &package, const QString &sourcePart, QHash<QString, Relationship> &out);

// Text with the "_xHHHH_" escapes of SpreadsheetML strings decoded.
QString decodeEscapes(const QString &text);

// The text of a string item (<si>, <is>) the reader stands on, runs joined and the
// phonetic reading left out; the reader ends on the item's end.
QString readStringItem(QXmlStreamReader &xml);

bool readSharedStrings(QIODevice &xml, QStringList &out);
// For each cell format (the s attribute of a cell), whether it shows a date or a time.
bool readDateStyles(const QByteArray &xml, std::vector<bool> &out);

struct CellContext
{
    const QStringList &sharedStrings;
    const std::vector<bool> &dateStyles;
    bool date1904;
};

bool readSheet(QIODevice &xml, const CellContext &context, SheetGridBuilder &cells);

} // namespace xlsx
} // namespace workbook
