/*
 * Writes the check results as xlsx workbooks. Each check sheet is an XlsxTable: fill writes its
 * title, turns each table line into a row through mathRow or baseRow, and then calls finish. The
 * column arrays give the headings and layout, and their positions must match the cells the row
 * builders fill. Book holds the libxlsxwriter workbook under a free temporary name beside the
 * target and renames it over the target only in close. An exception thrown midway therefore leaves
 * any existing file untouched, and the destructor frees the book and removes the temporary file.
 * WriteGridWorkbook writes a plain grid through the same Book.
 */
#include "checker/CheckExport.h"

#include "checker/CheckColours.h"
#include "checker/ExportError.h"
#include "checker/XlsxTable.h"
#include "common/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

namespace verdix {

namespace {

using Align = XlsxTable::Align;
using Column = XlsxTable::Column;

// The check workbooks' own palette colour 50, a light green.
constexpr lxw_color_t kPaletteGreen = 0x99CC00;

// The columns of sheet "Проверка формул", in the order of mathRow's cells; the rate merge {5, 6}
// given in WriteCheckWorkbook joins Норма and Расход on rate lines.
std::array<Column, XlsxTable::kColumns> mathColumns()
{
    return {{
        {QStringLiteral("№№"), Align::Centre, false, 30, true, false},
        {QStringLiteral("Тип"), Align::Centre, false, 30, true, false},
        {QStringLiteral("Обоснование"), Align::Centre, false, 0, false, false},
        {QStringLiteral("Наименование"), Align::Left, true, 300, false, false},
        {QStringLiteral("Ед.изм."), Align::Centre, false, 0, false, false},
        {QStringLiteral("Норма"), Align::Centre, false, 0, false, false},
        {QStringLiteral("Расход"), Align::Centre, false, 0, true, false},
        {QStringLiteral("Цена"), Align::Right, false, 0, true, true},
        {QStringLiteral("Сумма"), Align::Right, false, 0, true, true},
        {QStringLiteral("Проверка"), Align::Right, false, 0, true, true},
        {QStringLiteral("Разница"), Align::Right, false, 0, false, true},
    }};
}

// The columns of sheet "Сравнительная таблица": 0 to 5 are the estimate side and 6 to 10 the base
// side, in the order of baseRow's cells; the merges {4, 5} and {9, 10} join each side's Норма and
// Расход on rate lines.
std::array<Column, XlsxTable::kColumns> baseColumns()
{
    return {{
        {QStringLiteral("№№"), Align::Centre, false, 30, true, false},
        {QStringLiteral("Обоснование"), Align::Centre, false, 0, true, false},
        {QStringLiteral("Наименование"), Align::Left, true, 300, false, false},
        {QStringLiteral("Ед.изм."), Align::Centre, false, 0, false, false},
        {QStringLiteral("Норма"), Align::Centre, false, 0, false, false},
        {QStringLiteral("Расход"), Align::Centre, false, 0, false, false},
        {QStringLiteral("Обоснование"), Align::Centre, false, 0, true, false},
        {QStringLiteral("Наименование"), Align::Left, true, 300, false, false},
        {QStringLiteral("Ед.изм."), Align::Centre, false, 0, false, false},
        {QStringLiteral("Норма"), Align::Centre, false, 0, false, false},
        {QStringLiteral("Расход"), Align::Centre, false, 0, false, false},
    }};
}

// A line counts as a rate when TIP is "1". Money goes in as double so that the money columns'
// number format applies to it.
XlsxTable::Row mathRow(const CheckMathRow &line)
{
    XlsxTable::Row row;
    row.rate = line.TIP == u"1";
    // Column 10 is Разница; -1 matches no column in cellFormat, so with no difference no cell is
    // red.
    row.redCell = line.SUMMA_DIFFER != Money() ? 10 : -1;
    // A rate's Расход is left empty because writeRow merges that cell into Норма.
    row.cells = {line.NUM, line.TIP, line.KODE, line.NAME, line.GAUGE, line.NORMA_R,
                 row.rate ? QVariant() : QVariant(line.RASHOD), line.PRICE.toDouble(), line.SUMMA.toDouble(),
                 line.SUMMA_CHECK.toDouble(), line.SUMMA_DIFFER.toDouble()};
    return row;
}

lxw_color_t rgb(CheckColour colour)
{
    // Packs the colour as 0xRRGGBB, e.g. kLightRed {0xFF, 0xBF, 0xBF} gives 0xFFBFBF.
    return lxw_color_t(colour.red << 16 | colour.green << 8 | colour.blue);
}

// Light red marks lines the base lacks, the palette green marks base resources the estimate lacks,
// and a red font marks a differing norm.
XlsxTable::Row baseRow(const CheckBaseRow &line)
{
    XlsxTable::Row row;
    row.rate = line.TIP == u"1";
    if (line.KOD_OK == CheckBaseRow::NotInBase || line.KOD_OK == CheckBaseRow::NotInBaseRate)
        row.fill = rgb(kLightRed);
    else if (line.KOD_OK == CheckBaseRow::MissingInEstimate)
        row.fill = kPaletteGreen;
    row.redFont = line.KOD_NORM == CheckBaseRow::NormDiffers;
    // Only lines with an mtbCheckMath row (mathRow >= 0) fill the estimate side; the others leave
    // cells 0 to 5 blank.
    if (line.hasEstimateSide()) {
        row.cells[0] = line.NUM;
        row.cells[1] = line.KODE;
        row.cells[2] = line.NAME;
        row.cells[3] = line.GAUGE;
        row.cells[4] = line.NORMA_R;
        if (!row.rate)
            row.cells[5] = line.RASHOD;
    }
    // Lines that were not compared or not found in the base leave the base side blank.
    if (line.KOD_OK != CheckBaseRow::NotCompared && line.KOD_OK != CheckBaseRow::NotInBase) {
        row.cells[6] = line.BASE_KODE;
        row.cells[7] = line.BASE_NAME;
        row.cells[8] = line.BASE_GAUGE_NAME;
        row.cells[9] = line.BASE_NORMA_R;
        if (!row.rate)
            row.cells[10] = line.BASE_RASHOD;
    }
    return row;
}

// finish sizes the columns from the widest text that writeRow has seen, so it must follow every
// row; the progress has one step per table line.
template <typename Table, typename MakeRow>
void fill(XlsxTable &sheet, const QString &title, const Table &table, MakeRow makeRow, UserInteraction &ui)
{
    sheet.writeTitle(title);
    ProgressScope progress(ui, int(table.size()));
    for (const auto &line : table) {
        sheet.writeRow(makeRow(line));
        progress.step();
    }
    sheet.finish();
}

// A free name beside `path` for the workbook to be written under, the folder made
// first. Trying a file there keeps the writer library from failing on the folder
// with its own English message. The trial file goes again, so that the workbook
// gets the usual permissions.
QString partFileBeside(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw ExportError(QStringLiteral("Не удалось создать папку %1.").arg(QDir::toNativeSeparators(folder)));
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".EX-XXXXXX.part")));
    if (!part.open())
        throw ExportError(QStringLiteral("Нет доступа на запись в папку %1.").arg(QDir::toNativeSeparators(folder)));
    return part.fileName();
}

// The workbook is written under a temporary name and takes the place of its file only
// when complete, so a failure leaves the old file as it was. Freed however the writing
// leaves.
class Book
{
public:
    // If newWorkbook throws, the destructor does not run for this partly built object, so the
    // temporary file is removed here before rethrowing.
    explicit Book(const QString &path) : m_path(path), m_part(partFileBeside(path))
    {
        try {
            m_book = newWorkbook(m_part);
        } catch (...) {
            QFile::remove(m_part);
            throw;
        }
    }
    // After close m_book is null and the temporary file has been renamed away, so only an
    // unfinished workbook is closed here; the file it writes under the temporary name is removed
    // next.
    ~Book()
    {
        if (m_book)
            workbook_close(m_book);
        QFile::remove(m_part);
    }
    lxw_workbook *get() const { return m_book; }
    void close()
    {
        // m_book is nulled before closeWorkbook runs, so the destructor never closes the same book
        // a second time, even when closeWorkbook throws.
        closeWorkbook(std::exchange(m_book, nullptr), m_path);
        // rename() replaces the old file in one step.
        if (std::rename(QFile::encodeName(m_part).constData(), QFile::encodeName(m_path).constData()) != 0)
            throw ExportError(QStringLiteral("Не удалось заменить файл %1: нет доступа или это папка.")
                                  .arg(QDir::toNativeSeparators(m_path)));
    }

private:
    QString m_path;
    QString m_part;
    lxw_workbook *m_book = nullptr;
};

} // namespace

// Both sheets go into one workbook in this order. An empty mtbCheckBase still gets the second
// sheet with its title and headings.
void WriteCheckWorkbook(const QString &path, const CheckMathTable &mtbCheckMath, const CheckBaseTable &mtbCheckBase,
                        UserInteraction &ui)
{
    Book book(path);
    XlsxTable math(book.get(), "Проверка формул", mathColumns(), {{5, 6}});
    fill(math, QStringLiteral("ПРОВЕРКА ФОРМУЛ"), mtbCheckMath, mathRow, ui);
    XlsxTable base(book.get(), "Сравнительная таблица", baseColumns(), {{4, 5}, {9, 10}});
    fill(base, QStringLiteral("СРАВНИТЕЛЬНАЯ ТАБЛИЦА"), mtbCheckBase, baseRow, ui);
    book.close();
}

QString CheckWorkbookPath(const QString &folder, const QString &stFileName)
{
    // For example, "Смета.xls" in the folder becomes "EX-Смета.xlsx" there; completeBaseName drops
    // only the last suffix.
    return QDir(folder).filePath(QStringLiteral("EX-") + QFileInfo(stFileName).completeBaseName()
                                 + QStringLiteral(".xlsx"));
}

// Headings in bold go in row 0 and the rows follow from row 1. Doubles are written as numbers and
// other non-empty values as text, while empty values leave their cell unwritten; the sheet gets
// the library's default name.
void WriteGridWorkbook(const QString &path, const GridTable &grid)
{
    Book book(path);
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    for (int c = 0; c < grid.headers.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), grid.headers[c].toUtf8().constData(), bold);
    lxw_row_t r = 1;
    for (const QVariantList &row : grid.rows) {
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &value = row[c];
            if (value.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, r, lxw_col_t(c), value.toDouble(), nullptr);
            else if (!value.toString().isEmpty())
                worksheet_write_string(sheet, r, lxw_col_t(c), value.toString().toUtf8().constData(), nullptr);
        }
        ++r;
    }
    book.close();
}

} // namespace verdix
