/*
 * Writes the same FixtureWorkbook through libxlsxwriter, optionally in its constant-memory mode.
 * Fixture rows and columns are 1-based and become 0-based library indexes. Every library call goes
 * through check, which turns any error into a runtime_error carrying the library's message. Dates
 * get a dd.mm.yyyy format. Text in column 3 with an inner blank is written as rich text, so
 * readers meet formatted runs.
 */
#include "XlsxFixtureWriters.h"

#include <QFile>
#include <xlsxwriter.h>

#include <stdexcept>

namespace fixtures {

namespace {

void check(lxw_error error, const char *what)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// Splits at the first blank: the first run, blank included, is bold and the rest is plain, so
// "Sand coarse" gives bold "Sand " and plain "coarse". The caller only passes text that has a
// blank and doesn't end in one, so both runs are non-empty. The run list ends with a null pointer,
// as the library requires.
void writeRichText(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QByteArray &utf8, lxw_format *bold)
{
    const qsizetype blank = utf8.indexOf(' ');
    const QByteArray first = utf8.left(blank + 1);
    const QByteArray rest = utf8.mid(blank + 1);
    lxw_rich_string_tuple runs[2] = {{bold, const_cast<char *>(first.constData())}, {nullptr, const_cast<char *>(rest.constData())}};
    lxw_rich_string_tuple *list[3] = {&runs[0], &runs[1], nullptr};
    check(worksheet_write_rich_string(sheet, row, column, list, nullptr), "rich string");
}

} // namespace

void writeXlsxWithLibxlsxwriter(const FixtureWorkbook &book, const QString &path, LxwMode mode)
{
    lxw_workbook_options options{};
    // In constant-memory mode the library flushes each row as it moves on, so cells should arrive
    // in row order.
    options.constant_memory = mode == LxwMode::ConstantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        throw std::runtime_error("cannot create " + path.toStdString());
    lxw_format *dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    for (const FixtureSheet &sheet : book.sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(workbook, sheet.name.toUtf8().constData());
        for (const FixtureCell &cell : sheet.cells) {
            const auto row = static_cast<lxw_row_t>(cell.row - 1);
            const auto column = static_cast<lxw_col_t>(cell.column - 1);
            // Built for every cell but used only by the two formula kinds, which need the leading
            // =.
            const QByteArray formula = "=" + cell.formula.toUtf8();
            switch (cell.kind) {
            case FixtureCell::Kind::Text:
                if (cell.column == 3 && cell.text.contains(u' ') && !cell.text.endsWith(u' '))
                    writeRichText(ws, row, column, cell.text.toUtf8(), bold);
                else
                    check(worksheet_write_string(ws, row, column, cell.text.toUtf8().constData(), nullptr), "string");
                break;
            case FixtureCell::Kind::Number:
                check(worksheet_write_number(ws, row, column, cell.number, nullptr), "number");
                break;
            case FixtureCell::Kind::Date: {
                lxw_datetime when{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                check(worksheet_write_datetime(ws, row, column, &when, dateFormat), "date");
                break;
            }
            case FixtureCell::Kind::Formula:
                // The cached result is stored beside the formula, so readers that don't calculate
                // still see a value.
                check(worksheet_write_formula_num(ws, row, column, formula.constData(), nullptr, cell.number), "formula");
                break;
            case FixtureCell::Kind::TextFormula:
                check(worksheet_write_formula_str(ws, row, column, formula.constData(), nullptr,
                                                  cell.text.toUtf8().constData()), "text formula");
                break;
            }
        }
    }
    // Closing writes the file, and its error is checked like the others.
    check(workbook_close(workbook), "close");
}

} // namespace fixtures
