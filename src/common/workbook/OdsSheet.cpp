/*
 * Reads OpenDocument table XML with a streaming reader and turns each table's cells into grid
 * text. readSheet finds the table at an index and hands it to readTable, which walks its rows.
 * readRow collects each row's non-empty cells with their column spans. readCell takes a cell's
 * text from its typed value attributes, or else from its text paragraphs. A repeated row is
 * written once per repetition, up to SheetGridBuilder::maxRows, and a repeated cell is passed to
 * setCells as one span.
 */
#include "common/workbook/CellText.h"
#include "common/workbook/OdsWorkbook.h"
#include "common/workbook/SheetGridBuilder.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace workbook::ods {

namespace {

using L1 = QLatin1StringView;
constexpr L1 officeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr L1 tableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr L1 textNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
constexpr L1 calcextNs("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");

bool isTable(const QXmlStreamReader &xml)
{
    // Both the local name and the namespace URI are compared, so any prefix the document uses
    // works.
    return xml.name() == u"table" && xml.namespaceUri() == tableNs;
}

int countOf(const QXmlStreamAttributes &attributes, L1 ns, L1 name)
{
    bool ok = false;
    const int n = attributes.value(ns, name).toInt(&ok);
    // A missing, unparsable, zero or negative count counts as 1, so a repeat attribute never drops
    // a row or a cell.
    return ok && n > 0 ? n : 1;
}

// Appends the text of a paragraph the reader stands on, up to its end.
void appendParagraph(QXmlStreamReader &xml, QString &text)
{
    // depth counts inline elements such as spans that are open inside the paragraph; only the
    // paragraph's own end element returns.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"s") {
                // text:s stands for text:c spaces, one when c is absent, so c="3" adds three
                // blanks.
                text += QString(countOf(xml.attributes(), textNs, L1("c")), u' ');
                xml.skipCurrentElement();
            } else if (name == u"tab") {
                text += u'\t';
                xml.skipCurrentElement();
            } else if (name == u"line-break") {
                text += u'\n';
                xml.skipCurrentElement();
            } else if (name == u"annotation" || name == u"note") {
                // Annotations and notes are skipped whole, which keeps their text out of the cell.
                xml.skipCurrentElement();
            } else {
                ++depth; // a span, a link: its text counts
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

// "PT12H30M15S" (a duration, as ODS stores a time) in days.
double durationInDays(QStringView value, bool &ok)
{
    // Accepts an optional minus sign, days, and a time part of hours, minutes and seconds with an
    // optional fraction; years and months do not match. Being static, the pattern is compiled
    // once.
    static const QRegularExpression pattern(
        QStringLiteral("^(-)?P(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d*)?)S)?)?$"));
    const QRegularExpressionMatch m = pattern.match(value.trimmed());
    ok = m.hasMatch();
    if (!ok)
        return 0;
    // Groups that are absent give empty views, which convert to 0. For example, "PT12H30M15S" is
    // 12*3600 + 30*60 + 15 = 45015 seconds, about 0.521 days.
    const double seconds = m.capturedView(2).toDouble() * 86400 + m.capturedView(3).toDouble() * 3600
        + m.capturedView(4).toDouble() * 60 + m.capturedView(5).toDouble();
    return (m.capturedView(1).isEmpty() ? seconds : -seconds) / 86400.0;
}

// The paragraphs of the cell the reader stands on, one line each; the reader ends on the cell's end.
QString readParagraphs(QXmlStreamReader &xml)
{
    QString text;
    bool first = true;
    // Returns false on the cell's end element, which leaves the reader where readCell's callers
    // need it.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"p" && xml.namespaceUri() == textNs) {
            if (!first)
                text += u'\n';
            first = false;
            appendParagraph(xml, text);
        } else {
            xml.skipCurrentElement(); // comments, drawings, sub-tables
        }
    }
    return text;
}

// The value of a cell from its attributes; a null text when the cell shows text.
QString valueText(const QXmlStreamAttributes &attributes)
{
    const QStringView type = attributes.value(officeNs, L1("value-type"));
    // An error marked in the calcext namespace overrides the office value-type, so the cell falls
    // back to its paragraphs.
    if (attributes.value(calcextNs, L1("value-type")) == u"error")
        return {};
    bool ok = false;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        const double number = attributes.value(officeNs, L1("value")).toDouble(&ok);
        // A number that does not parse also falls back to the paragraphs.
        return ok ? numberText(number) : QString();
    }
    if (type == u"date") {
        const QString value = attributes.value(officeNs, L1("date-value")).toString();
        // A date-value with a time part parses as a QDateTime. A plain date does not, so it is
        // tried as a QDate at midnight, which dateTimeText writes as the date alone.
        const QDateTime when = QDateTime::fromString(value, Qt::ISODate);
        if (when.isValid())
            return dateTimeText(when);
        const QDate day = QDate::fromString(value, Qt::ISODate);
        return day.isValid() ? dateTimeText(QDateTime(day, QTime(0, 0))) : QString();
    }
    if (type == u"time") {
        const double days = durationInDays(attributes.value(officeNs, L1("time-value")), ok);
        // The days are passed with the 1900 date system, so a duration under one day is written as
        // a time alone.
        return ok ? serialDateText(days, false) : QString();
    }
    if (type == u"boolean") {
        const QStringView value = attributes.value(officeNs, L1("boolean-value"));
        // Anything other than "true" or "1" counts as false.
        return booleanText(value == u"true" || value == u"1");
    }
    if (type == u"string")
        return attributes.value(officeNs, L1("string-value")).toString(); // null when absent
    // An unknown or absent value type gives a null text, so the paragraphs are used.
    return {};
}

// The text of the cell the reader stands on: its value, or else its paragraphs.
// The reader ends on the cell's end.
QString readCell(QXmlStreamReader &xml)
{
    QString value = valueText(xml.attributes());
    if (value.isNull())
        return readParagraphs(xml);
    // Once a value is found, the cell's content is skipped, which leaves the reader on the cell's
    // end.
    xml.skipCurrentElement();
    return value;
}

struct RowCell
{
    int column;
    int count;
    QString text;
};

// The cells of the row the reader stands on that hold a value.
void readRow(QXmlStreamReader &xml, std::vector<RowCell> &row)
{
    row.clear();
    int column = 0;
    while (xml.readNextStartElement()) {
        // Covered cells still take up their columns; any other child element is skipped.
        if (xml.name() != u"table-cell" && xml.name() != u"covered-table-cell") {
            xml.skipCurrentElement();
            continue;
        }
        const int count = countOf(xml.attributes(), tableNs, L1("number-columns-repeated"));
        QString text = readCell(xml);
        if (!text.isEmpty())
            row.push_back({column, count, std::move(text)});
        // The column is capped at 1 << 20 (1048576), so a huge repeat count cannot overflow int. A
        // cell is recorded at its column before the cap is applied.
        column = std::min(column + count, 1 << 20);
    }
}

bool readTable(QXmlStreamReader &xml, SheetGridBuilder &cells)
{
    std::vector<RowCell> rowCells;
    int row = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Returns on the table's own end. A table nested in a cell never reaches this loop,
        // because readCell skips it.
        if (token == QXmlStreamReader::EndElement && isTable(xml))
            return true;
        if (token != QXmlStreamReader::StartElement || xml.name() != u"table-row")
            continue; // columns, row groups and header rows are walked through
        const int repeat = countOf(xml.attributes(), tableNs, L1("number-rows-repeated"));
        readRow(xml, rowCells);
        // Rows are capped at maxRows, so a row repeated a million times writes at most up to the
        // cap.
        const int end = std::min(row + repeat, SheetGridBuilder::maxRows);
        // An empty row is not expanded; row just advances past all its repetitions.
        if (!rowCells.empty())
            for (int r = row; r < end; ++r)
                for (const RowCell &cell : rowCells)
                    cells.setCells(r, cell.column, cell.count, cell.text);
        row = end;
    }
    // The document ended before the table did.
    return false;
}

} // namespace

bool readSheetNames(QIODevice &content, QStringList &out)
{
    QXmlStreamReader xml(&content);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && isTable(xml)) {
            out << xml.attributes().value(tableNs, L1("name")).toString();
            // Skipping the whole element keeps tables nested inside this one out of the list.
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

bool readSheet(QIODevice &content, int index, SheetGridBuilder &cells)
{
    QXmlStreamReader xml(&content);
    int table = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !isTable(xml))
            continue;
        // Tables are counted in document order and each one not chosen is skipped whole, so nested
        // tables are never counted. An index beyond the last table returns false.
        if (++table == index)
            return readTable(xml, cells) && !xml.hasError();
        xml.skipCurrentElement();
    }
    return false;
}

} // namespace workbook::ods
