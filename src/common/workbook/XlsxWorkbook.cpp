/*
 * Opens an Office Open XML workbook held in a ZipPackage. The constructor follows the root
 * relationships to the workbook part, takes the styles and shared-strings targets from that part's
 * own relationships, and reads the sheet list and the 1904 date flag from its XML. readSheet later
 * loads the shared strings and date styles once through loadSharedParts, then streams the chosen
 * sheet part through xlsx::readSheet into the grid builder. Any failed read, failed stream or XML
 * error is passed to damaged().
 */
#include "common/workbook/XlsxWorkbook.h"

#include "common/workbook/WorkbookError.h"
#include "common/workbook/XlsxParts.h"
#include "common/workbook/ZipPackage.h"

#include <QXmlStreamReader>

namespace workbook {

namespace {

// Returns the target of the first relationship of type officeDocument, or "xl/workbook.xml" when
// there is none. ok only reports whether the root relationships could be read, so the fallback can
// come back with ok false.
QString officeDocumentPart(const ZipPackage &package, bool &ok)
{
    QHash<QString, xlsx::Relationship> relationships;
    ok = xlsx::readRelationships(package, QString(), relationships);
    for (const xlsx::Relationship &r : std::as_const(relationships))
        if (r.type == u"officeDocument")
            return r.target;
    return QStringLiteral("xl/workbook.xml");
}

// Accepts "1" and "true" in any case; "0", "false", empty and anything else give false.
bool isTrue(QStringView value)
{
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString &path, std::unique_ptr<ZipPackage> package)
    : Workbook(path), m_package(std::move(package))
{
    bool ok = false;
    const QString workbookPart = officeDocumentPart(*m_package, ok);
    if (workbookPart.endsWith(u".bin", Qt::CaseInsensitive)) // the binary form (.xlsb), not read
        throw WorkbookError(WorkbookError::Reason::NotWorkbook, path);
    QHash<QString, xlsx::Relationship> relationships;
    // A failed root relationship read is only acted on here, after the .bin check. In that case
    // the fallback name is used, which is never .bin.
    if (!ok || !xlsx::readRelationships(*m_package, workbookPart, relationships) || !m_package->contains(workbookPart))
        damaged();
    // Only the styles and sharedStrings targets are kept. If a type occurs more than once, the one
    // met last in hash order wins.
    for (const xlsx::Relationship &r : std::as_const(relationships)) {
        if (r.type == u"styles")
            m_stylesPart = r.target;
        else if (r.type == u"sharedStrings")
            m_sharedStringsPart = r.target;
    }

    QXmlStreamReader xml(m_package->read(workbookPart));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            m_date1904 = isTrue(attributes.value(QLatin1StringView("date1904")));
        } else if (xml.name() == u"sheet") {
            QString id;
            // The relationship id is matched by local name "id" and a namespace URI containing
            // "relationships", so any prefix works.
            for (const QXmlStreamAttribute &a : attributes)
                if (a.name() == u"id" && a.namespaceUri().contains(u"relationships"))
                    id = a.value().toString();
            const auto r = relationships.constFind(id);
            // Sheets whose id does not resolve to a worksheet relationship are skipped. This keeps
            // m_sheetNames and m_sheetParts parallel: index i in both is the same sheet.
            if (r != relationships.cend() && r->type == u"worksheet") {
                m_sheetNames << attributes.value(QLatin1StringView("name")).toString();
                m_sheetParts << r->target;
            }
        }
    }
    if (xml.hasError())
        damaged();
}

XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::loadSharedParts()
{
    // The shared parts are read once per workbook; every later readSheet reuses m_sharedStrings
    // and m_dateStyles.
    if (m_sharedPartsLoaded)
        return;
    // Shared strings are streamed rather than read whole. failed() is checked after parsing to
    // catch a short part or bad CRC. A missing or unnamed part leaves the list empty without
    // error.
    if (!m_sharedStringsPart.isEmpty() && m_package->contains(m_sharedStringsPart)) {
        const auto strings = m_package->open(m_sharedStringsPart);
        if (!xlsx::readSharedStrings(*strings, m_sharedStrings) || strings->failed())
            damaged();
    }
    if (!m_stylesPart.isEmpty() && m_package->contains(m_stylesPart)
        && !xlsx::readDateStyles(m_package->read(m_stylesPart), m_dateStyles))
        damaged();
    m_sharedPartsLoaded = true;
}

void XlsxWorkbook::readSheet(int index, SheetGridBuilder &cells)
{
    loadSharedParts();
    const xlsx::CellContext context{m_sharedStrings, m_dateStyles, m_date1904};
    // An index out of range gives an empty part name here, which openEntry rejects unless the
    // package has an entry under that key.
    const auto sheet = m_package->open(m_sheetParts.value(index));
    if (!xlsx::readSheet(*sheet, context, cells) || sheet->failed())
        damaged();
}

} // namespace workbook
