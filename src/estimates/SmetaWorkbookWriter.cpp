/*
 * Writes a ParsedSmeta into an xlsx file through libxlsxwriter. SheetWriter wraps the cell calls:
 * it skips empty texts and turns number texts in the regional format into numeric cells. A Columns
 * table maps each field to a zero-based sheet column, and the plain layout marks TIP and KODV with
 * -1. WriteSmetaWorkbook writes the heading, then the items with a running row counter. The file
 * itself is written only by workbook_close, so write errors surface there as exceptions.
 */
#include "estimates/SmetaWorkbookWriter.h"

#include "common/RegionalFormat.h"

#include <stdexcept>
#include <xlsxwriter.h>

namespace {

class SheetWriter
{
public:
    SheetWriter(lxw_worksheet *sheet, lxw_format *bold) : m_sheet(sheet), m_bold(bold) {}

    void text(int row, int column, const QString &value, bool bold = false)
    {
        // An empty value writes no cell at all, so the cell stays blank instead of holding an
        // empty string.
        if (!value.isEmpty())
            worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(),
                                   bold ? m_bold : nullptr);
    }
    void number(int row, int column, double value)
    {
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
    }
    // A number held as text in the current regional format; left empty when it is none.
    void numberText(int row, int column, const QString &value)
    {
        bool ok = false;
        // With a comma decimal separator, "12,5" gives 12.5; text that does not parse leaves the
        // cell blank.
        const double x = RegionalFormat::current().textToNumber(value, &ok);
        if (ok)
            number(row, column, x);
    }

private:
    lxw_worksheet *m_sheet;
    lxw_format *m_bold;
};

struct Columns
{
    // A value of -1 marks a column the layout lacks; those columns are written only under the
    // Prepared checks.
    int code, tip, kodv, name, unit, quantity, consumption, price, amount;
};

// Plain puts the code in B, the name in C and the amount in H; Prepared puts TIP in C and KODV in
// D, which moves the name to E and the amount to J.
constexpr Columns kPlain{1, -1, -1, 2, 3, 4, 5, 6, 7};
constexpr Columns kPrepared{1, 2, 3, 4, 5, 6, 7, 8, 9};

// The row counter is advanced by reference; an empty total leaves no row, so if only SUMMA and ZP
// are set, two rows are written. Columns D (3) and J (9) are fixed whatever the layout.
void writeTotals(SheetWriter &out, int &row, const LoadItogRec &itog)
{
    const std::pair<const char *, const QString *> totals[] = {
        {"V_SUMMA", &itog.SUMMA}, {"V_ZP", &itog.ZP},         {"V_MASH", &itog.MASH},
        {"V_MAT", &itog.MAT},     {"V_OBO", &itog.OBO},       {"V_TRANSP", &itog.TRANSP},
        {"V_SKLAD", &itog.SKLAD}, {"V_PER", &itog.PER},       {"V_TRUD", &itog.TRUD},
    };
    for (const auto &[keyword, value] : totals) {
        if (value->isEmpty())
            continue;
        out.text(row, 3, QString::fromLatin1(keyword));
        out.numberText(row, 9, *value);
        ++row;
    }
}

} // namespace

void WriteSmetaWorkbook(const QString &path, const QString &title, const ParsedSmeta &smeta, SmetaLayout layout)
{
    // A null book means the file could not be created; the path goes to the library as UTF-8.
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book)
        throw std::runtime_error("Не удалось создать книгу " + path.toStdString());
    lxw_format *bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Смета");
    SheetWriter out(sheet, bold);
    const Columns &c = layout == SmetaLayout::Prepared ? kPrepared : kPlain;
    // Fixed widths: 60 characters for the name column and 14 for the code column.
    worksheet_set_column(sheet, lxw_col_t(c.name), lxw_col_t(c.name), 60, nullptr);
    worksheet_set_column(sheet, lxw_col_t(c.code), lxw_col_t(c.code), 14, nullptr);

    out.text(1, c.name, QStringLiteral("ЛОКАЛЬНАЯ СМЕТА"), true);
    out.text(3, c.name, title, true);
    out.text(5, c.name, QStringLiteral("Составлена в текущих ценах"));
    const QStringList headings{QStringLiteral("№ п/п"), QStringLiteral("Шифр"), QStringLiteral("Наименование"),
                               QStringLiteral("Ед. изм."), QStringLiteral("Кол-во / норма"),
                               QStringLiteral("Расход"), QStringLiteral("Цена"), QStringLiteral("Сумма")};
    // The first heading, "№ п/п", goes in column A (0), the numbering column of both layouts.
    const int headingColumns[] = {0, c.code, c.name, c.unit, c.quantity, c.consumption, c.price, c.amount};
    for (int i = 0; i < headings.size(); ++i)
        out.text(SmetaHeadingRows - 2, headingColumns[i], headings[i], true);
    if (layout == SmetaLayout::Prepared) {
        out.text(SmetaHeadingRows - 2, c.tip, QStringLiteral("TIP"), true);
        out.text(SmetaHeadingRows - 2, c.kodv, QStringLiteral("KODV"), true);
    }
    // The row under the headings numbers columns A to H from 1 to 8, whatever the layout.
    for (int i = 0; i < 8; ++i)
        out.number(SmetaHeadingRows - 1, i, i + 1);

    // Items begin right after the heading rows; the last two heading rows hold the titles and the
    // column numbers.
    int row = SmetaHeadingRows;
    out.text(row++, c.name, QStringLiteral("Раздел 1. Общестроительные работы"), true);
    Money subtotal;
    for (size_t n = 0; n < smeta.items.size(); ++n) {
        const LoadItemRec &item = smeta.items[n];
        out.text(row, 0, QString::number(item.NUM));
        out.text(row, c.code, item.KODE);
        if (layout == SmetaLayout::Prepared) {
            out.text(row, c.tip, item.TIP);
            out.text(row, c.kodv, item.KODV);
        }
        out.text(row, c.name, item.NAME);
        out.text(row, c.unit, item.KODI);
        out.number(row, c.quantity, item.KOL);
        // PRICE and SUMMA are converted to double so they become numeric cells; KOL is already a
        // number.
        out.number(row, c.price, item.PRICE.toDouble());
        out.number(row, c.amount, item.SUMMA.toDouble());
        ++row;
        for (const LoadResRec &res : item.resources) {
            // A resource is numbered "item.resource", so item 3's second resource gives "3.2".
            out.text(row, 0, QStringLiteral("%1.%2").arg(item.NUM).arg(res.NUM));
            out.text(row, c.code, res.KODR);
            if (layout == SmetaLayout::Prepared) {
                out.text(row, c.tip, res.TIP);
                out.text(row, c.kodv, res.KODV);
            }
            out.text(row, c.name, res.NAME);
            out.text(row, c.unit, res.KODI);
            out.number(row, c.quantity, res.NORMAR);
            out.number(row, c.consumption, res.RASHOD);
            out.number(row, c.price, res.PRICE.toDouble());
            out.number(row, c.amount, res.SUMMA.toDouble());
            ++row;
        }
        // Only the item amounts are added, not the resources'. The sum is never reset, so each
        // subtotal row shows all items so far: after item 20 it shows items 1 to 20.
        subtotal += item.SUMMA;
        // With 23 items, subtotals follow items 10, 20 and 23; an empty item list gives none. The
        // row += 2 leaves a blank row after each subtotal.
        if ((n + 1) % 10 == 0 || n + 1 == smeta.items.size()) {
            out.text(row, c.name, QStringLiteral("Итого по позициям"), true);
            out.number(row, c.amount, subtotal.toDouble());
            row += 2;
        }
    }
    if (layout == SmetaLayout::Prepared)
        writeTotals(out, row, smeta.itog);

    // Closing writes the file and frees the book; the library's error text is appended to the
    // message.
    if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR)
        throw std::runtime_error("Не удалось записать книгу " + path.toStdString() + ": " + lxw_strerror(e));
}
