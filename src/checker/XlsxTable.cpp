/*
 * Writes one check table as a sheet of a libxlsxwriter workbook. The constructor adds the sheet,
 * its page header and a two-row heading per column. writeTitle merges the title across all
 * columns, writeRow writes each row at m_nextRow with formats cached per combination of column and
 * look, and finish sets the column widths. newWorkbook and closeWorkbook turn library failures
 * into ExportError.
 */
#include "checker/XlsxTable.h"

#include "checker/ExportError.h"
#include "common/RegionalFormat.h"

#include <QDir>

#include <algorithm>

namespace verdix {

namespace {

// Rows are zero-based in libxlsxwriter: the title is on the sixth row and the headings take the
// ninth and tenth.
constexpr int kTitleRow = 5;
constexpr int kHeadingRow = 8;
// Turns a width in pixels into characters: 300 pixels give about 42.9 characters.
constexpr double kPixelsPerChar = 7.0;
constexpr const char *kMoneyFormat = "#,##0.00";

uint8_t alignment(XlsxTable::Align align)
{
    switch (align) {
    case XlsxTable::Align::Left:
        return LXW_ALIGN_LEFT;
    case XlsxTable::Align::Right:
        return LXW_ALIGN_RIGHT;
    default:
        return LXW_ALIGN_CENTER;
    }
}

// The text that a value shows, used to fit the column widths: money as two decimals (1234.5 gives
// "1234.50"), other numbers in the regional form.
QString shownText(const QVariant &value, bool money)
{
    if (value.typeId() == QMetaType::Double)
        return money ? QString::number(value.toDouble(), 'f', 2) : RegionalFormat::current().numberToText(value.toDouble());
    return value.toString();
}

} // namespace

lxw_workbook *newWorkbook(const QString &path)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book)
        throw ExportError(QStringLiteral("Не удалось создать файл %1.").arg(path));
    return book;
}

void closeWorkbook(lxw_workbook *book, const QString &path)
{
    // workbook_close writes the file and frees the book whatever its result, so the book must not
    // be used again after this call.
    const lxw_error error = workbook_close(book);
    if (error == LXW_NO_ERROR)
        return;
    QString reason;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        reason = QStringLiteral("не хватает памяти");
        break;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        reason = QStringLiteral("нет доступа к файлу или к папке временных файлов");
        break;
    default:
        reason = QStringLiteral("ошибка записи (код %1), возможно, диск заполнен").arg(int(error));
    }
    throw ExportError(QStringLiteral("Не удалось записать файл %1: %2.").arg(QDir::toNativeSeparators(path), reason));
}

XlsxTable::XlsxTable(lxw_workbook *book, const char *sheetName, std::array<Column, kColumns> columns,
                     std::vector<std::pair<int, int>> rateMerges)
    : m_book(book), m_sheet(workbook_add_worksheet(book, sheetName)), m_columns(std::move(columns)),
      m_rateMerges(std::move(rateMerges))
{
    // "&R" places the text at the right of the printed page header.
    worksheet_set_header(m_sheet, "&RПрограммный комплекс Verdix");
    lxw_format *heading = workbook_add_format(m_book);
    format_set_border(heading, LXW_BORDER_MEDIUM);
    format_set_align(heading, LXW_ALIGN_CENTER);
    format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);
    format_set_font_size(heading, 8);
    format_set_bold(heading);
    format_set_text_wrap(heading);
    // The heading row is twice the default height, and each heading is merged over this row and
    // the next.
    worksheet_set_row(m_sheet, kHeadingRow, 2 * LXW_DEF_ROW_HEIGHT, nullptr);
    for (int c = 0; c < kColumns; ++c)
        worksheet_merge_range(m_sheet, kHeadingRow, lxw_col_t(c), kHeadingRow + 1, lxw_col_t(c),
                              m_columns[size_t(c)].heading.toUtf8().constData(), heading);
}

void XlsxTable::writeTitle(const QString &title)
{
    lxw_format *format = workbook_add_format(m_book);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_font_size(format, 14);
    worksheet_merge_range(m_sheet, kTitleRow, 0, kTitleRow, kColumns - 1, title.toUtf8().constData(), format);
}

// Formats belong to the workbook, so one format is made per distinct key of column, rate, fill and
// red font, and then reused. A cell is red when the whole row has a red font or it is the row's
// redCell. Rate rows are bold at 8 points and other rows 7 points.
lxw_format *XlsxTable::cellFormat(int column, const Row &row)
{
    const bool red = row.redFont || row.redCell == column;
    const auto key = std::make_tuple(column, row.rate, row.fill, red);
    if (const auto it = m_formats.find(key); it != m_formats.end())
        return it->second;
    const Column &spec = m_columns[size_t(column)];
    lxw_format *format = workbook_add_format(m_book);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_align(format, alignment(spec.align));
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    format_set_font_size(format, row.rate ? 8 : 7);
    if (row.rate)
        format_set_bold(format);
    if (spec.wrap)
        format_set_text_wrap(format);
    if (spec.money)
        format_set_num_format(format, kMoneyFormat);
    if (row.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, row.fill);
    }
    if (red)
        format_set_font_color(format, LXW_COLOR_RED);
    m_formats.emplace(key, format);
    return format;
}

void XlsxTable::writeRow(const Row &row)
{
    // m_nextRow advances once per call, so rows follow in the order they are written.
    const lxw_row_t r = lxw_row_t(m_nextRow++);
    std::vector<bool> merged(kColumns, false);
    if (row.rate) {
        for (const auto &[first, last] : m_rateMerges) {
            // The merged range is blank in the format of its first column. The loop below then
            // writes the first column's value into it and skips the other covered columns.
            worksheet_merge_range(m_sheet, r, lxw_col_t(first), r, lxw_col_t(last), "", cellFormat(first, row));
            for (int c = first + 1; c <= last; ++c)
                merged[size_t(c)] = true;
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        if (merged[size_t(c)])
            continue;
        const QVariant &value = row.cells[size_t(c)];
        lxw_format *format = cellFormat(c, row);
        const lxw_col_t col = lxw_col_t(c);
        if (value.typeId() == QMetaType::Double)
            worksheet_write_number(m_sheet, r, col, value.toDouble(), format);
        else if (value.isValid() && !value.toString().isEmpty())
            worksheet_write_string(m_sheet, r, col, value.toString().toUtf8().constData(), format);
        else
            worksheet_write_blank(m_sheet, r, col, format);
        // Only fitted columns track the length of their widest shown text.
        if (m_columns[size_t(c)].fitted)
            m_widest[size_t(c)] = std::max(m_widest[size_t(c)], int(shownText(value, m_columns[size_t(c)].money).size()));
    }
}

void XlsxTable::finish()
{
    for (int c = 0; c < kColumns; ++c) {
        const Column &spec = m_columns[size_t(c)];
        // The width is the larger of the fixed pixels and, for a fitted column, the widest text
        // plus one. For example, 30 pixels give about 4.3, while a widest text of 9 gives 10. A
        // width of 0 keeps the library default.
        const double chars = std::max(spec.pixels / kPixelsPerChar, spec.fitted ? m_widest[size_t(c)] + 1.0 : 0.0);
        if (chars > 0)
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), chars, nullptr);
    }
    lxw_format *bold = workbook_add_format(m_book);
    format_set_bold(bold);
    // The row after the last row written gets a bold format at the default height.
    worksheet_set_row(m_sheet, lxw_row_t(m_nextRow), LXW_DEF_ROW_HEIGHT, bold);
}

} // namespace verdix
