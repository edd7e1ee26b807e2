/*
 * Writes the comparative summary as an .xlsx file through libxlsxwriter. SvodSheet opens the
 * workbook in its constructor. write() fills the sheet from top to bottom (title, headings, one
 * row per summary row, totals), sets widths and page setup, and then closes the workbook, which is
 * when the file is actually written. Columns 0 to 6 describe the item, each month takes three
 * columns from column 7 on, and four total columns follow from end(). While writing, each cell
 * widens its column's recorded width, and each distinct CellStyle becomes one workbook format that
 * is reused.
 */
#include "reports/SvodWorkbook.h"

#include "calc/AktSvod.h"
#include "common/AppError.h"
#include "reports/ResultFiles.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

namespace {

enum class Align { Left, Centre, Right };

// Holds everything a cell's format depends on. The tuple ordering makes a style usable as a map
// key, so equal styles share one lxw_format.
struct CellStyle
{
    Align align = Align::Centre;
    int size = 8;
    bool bold = false, italic = false, blue = false, red = false, money = false, wrap = false;
    int border = LXW_BORDER_NONE;
    bool vcentre = false;

    auto key() const { return std::tie(align, size, bold, italic, blue, red, money, wrap, border, vcentre); }
    bool operator<(const CellStyle &o) const { return key() < o.key(); }
};

class SvodSheet
{
public:
    SvodSheet(const AktSvod &svod, const QString &path)
        : m_svod(svod), m_path(path), m_book(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!m_book)
            throw AppError(QStringLiteral("Не удалось создать файл %1.").arg(path));
        m_sheet = workbook_add_worksheet(m_book, "Свод");
        // The last column, counted from zero: 7 item columns, three per month and four totals. Two
        // months give columns 0 to 16, with end() at 13.
        m_last = 7 + 3 * int(svod.months.size()) + 3;
        m_widths.assign(size_t(m_last + 1), 0);
    }
    // Closes the workbook if write() never ran or left before its own close. write() clears m_book
    // after closing, so the book is never closed twice.
    ~SvodSheet()
    {
        if (m_book)
            workbook_close(m_book);
    }

    void write(const QString &objectName, const QString &smetaName)
    {
        CellStyle head{Align::Left, 13};
        // Not fitted, so a long object name does not widen column A.
        text(0, 0, QStringLiteral("ОБЪЕКТ: ") + objectName, head, false);
        text(1, 0, QStringLiteral("СМЕТА: ") + smetaName, head, false);
        CellStyle title{Align::Centre, 14};
        title.vcentre = true;
        merge(5, 0, 5, m_last, QStringLiteral("СРАВНИТЕЛЬНАЯ ВЕДОМОСТЬ ВЫПОЛНЕННЫХ РАБОТ"), title);
        headings();
        // Rows count from zero: the headings take rows 8 and 9 (sheet rows 9 and 10), and data
        // starts at row 10.
        int row = 10;
        for (const SvodRow &r : m_svod.rows)
            dataRow(row++, r);
        totals(row);
        // Widths are set after every cell has recorded its length through fit().
        widths();
        worksheet_set_landscape(m_sheet);
        worksheet_set_paper(m_sheet, 9); // A4
        worksheet_set_header(m_sheet, "&RПрограммный комплекс Kamdor");
        // The month columns go on further pages: each repeats the headings and the names.
        worksheet_repeat_rows(m_sheet, 8, 9);
        worksheet_repeat_columns(m_sheet, 0, 2);
        // Closing is what writes the file, so its error is the only sign that the write failed.
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw AppError(QStringLiteral("Не удалось записать файл %1: %2")
                               .arg(m_path, QString::fromUtf8(lxw_strerror(error))));
    }

private:
    int end() const { return 7 + 3 * int(m_svod.months.size()); } // E: first of the four total columns

    Align alignOf(int column) const
    {
        // In the month columns the quantity is centred and the price and sum are right-aligned.
        // The four total columns alternate between a centred quantity and a right-aligned sum.
        // With two months, column 10 is the second month's Кол (centred) and column 14 is the
        // total Сумма (right).
        static const Align first[7] = {Align::Centre, Align::Centre, Align::Left, Align::Centre,
                                       Align::Centre, Align::Right,  Align::Right};
        if (column < 7)
            return first[column];
        if (column >= end())
            return (column - end()) % 2 == 0 ? Align::Centre : Align::Right;
        return (column - 7) % 3 == 0 ? Align::Centre : Align::Right;
    }

    lxw_format *format(const CellStyle &s)
    {
        // Each new style adds a format to the workbook. The map hands back the existing format for
        // an equal style, so the file holds each combination only once.
        auto found = m_formats.find(s);
        if (found != m_formats.end())
            return found->second;
        lxw_format *f = workbook_add_format(m_book);
        format_set_font_size(f, s.size);
        format_set_align(f, s.align == Align::Left     ? LXW_ALIGN_LEFT
                            : s.align == Align::Right ? LXW_ALIGN_RIGHT
                                                      : LXW_ALIGN_CENTER);
        format_set_align(f, s.vcentre ? LXW_ALIGN_VERTICAL_CENTER : LXW_ALIGN_VERTICAL_TOP);
        if (s.bold)
            format_set_bold(f);
        if (s.italic)
            format_set_italic(f);
        // Red wins over blue, so a positive difference shows red in an otherwise blue data row.
        if (s.red)
            format_set_font_color(f, LXW_COLOR_RED);
        else if (s.blue)
            format_set_font_color(f, LXW_COLOR_BLUE);
        if (s.money)
            format_set_num_format(f, "#,##0.00");
        if (s.wrap)
            format_set_text_wrap(f);
        if (s.border != LXW_BORDER_NONE)
            format_set_border(f, uint8_t(s.border));
        m_formats.emplace(s, f);
        return f;
    }

    void fit(int column, int length)
    {
        // Keeps the widest length seen for each column. Columns past m_last are ignored, because
        // m_widths holds only m_last + 1 entries.
        if (column <= m_last)
            m_widths[size_t(column)] = std::max(m_widths[size_t(column)], length);
    }
    // The characters of a number as shown: money with group separators and two decimals,
    // quantities with up to six decimals.
    static int numberWidth(double value, bool money)
    {
        const double whole = std::floor(std::abs(value));
        const int digits = whole < 1 ? 1 : int(std::log10(whole)) + 1;
        // Money 1234567.89 has seven digits, plus two group separators and three characters for
        // the point and two decimals, which gives 12. The quantity 2.5 gives 1 + 7 = 8, and a
        // whole quantity counts only its digits.
        return (value < 0 ? 1 : 0) + digits + (money ? (digits - 1) / 3 + 3 : (value == whole ? 0 : 7));
    }
    void text(int row, int column, const QString &value, const CellStyle &s, bool fitted = true)
    {
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), format(s));
        // Widths count QString characters. Callers pass false for cells that must not widen their
        // column, such as the fixed-width name column.
        if (fitted)
            fit(column, int(value.size()));
    }
    void number(int row, int column, double value, const CellStyle &s)
    {
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(s));
        fit(column, numberWidth(value, s.money));
    }
    void blank(int row, int column, const CellStyle &s)
    {
        worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(s));
    }
    void merge(int r1, int c1, int r2, int c2, const QString &value, const CellStyle &s)
    {
        // Merged ranges never call fit, so a heading spanning several columns leaves the widths to
        // the cells below it.
        worksheet_merge_range(m_sheet, lxw_row_t(r1), lxw_col_t(c1), lxw_row_t(r2), lxw_col_t(c2),
                              value.toUtf8().constData(), format(s));
    }

    void headings()
    {
        CellStyle s{Align::Centre, 8, true};
        s.border = LXW_BORDER_MEDIUM;
        s.vcentre = true;
        s.wrap = true;
        const QStringList first{"№№", "Обоснование", "Наименование", "Ед.изм.", "Кол-во", "Цена", "Сумма"};
        // Each of the first seven headings spans both heading rows.
        for (int c = 0; c < 7; ++c)
            merge(8, c, 9, c, first[c], s);
        int c = 7;
        for (const SvodMonthRec &m : m_svod.months) {
            // Each month's act name spans its three columns above Кол, Цена and Сумма.
            merge(8, c, 8, c + 2, m.stAkt, s);
            for (const char *t : {"Кол", "Цена", "Сумма"})
                text(9, c++, QString::fromUtf8(t), s);
        }
        merge(8, c, 8, c + 1, QStringLiteral("Всего выполненно"), s);
        merge(8, c + 2, 8, c + 3, QStringLiteral("Разница"), s);
        for (const char *t : {"Кол-во", "Сумма", "Кол-во", "Сумма"})
            text(9, c++, QString::fromUtf8(t), s);
        // The top heading row gets twice the default height so that wrapped headings fit.
        worksheet_set_row(m_sheet, 8, 2 * LXW_DEF_ROW_HEIGHT, nullptr);
    }

    CellStyle dataStyle(const SvodRow &r, int column, bool money = false, bool red = false) const
    {
        CellStyle s{alignOf(column), 8};
        s.blue = true;
        // Rows with a TIP are bold and plain item rows are italic. Only the name column wraps.
        s.bold = !r.TIP.isEmpty();
        s.italic = r.TIP.isEmpty();
        s.money = money;
        s.red = red;
        s.wrap = column == 2;
        s.border = LXW_BORDER_THIN;
        return s;
    }

    // A name wraps in its column of 300 pixels; the row is made as tall as its lines,
    // since neither program grows a row that the file gives no height.
    void fitNameRow(int row, const QString &name, bool bold)
    {
        const int perLine = bold ? 44 : 50; // characters of the 8-point font in 300 pixels
        int lines = 1, used = 0;
        // Lines are counted greedily, word by word. A word that does not fit after the current
        // text starts a new line, and a word longer than a line adds one line for each full line
        // it fills. At 50 characters, words of 30 and 25 make 2 lines, and the row becomes 11.25 *
        // 2 + 1.5 = 24 points high.
        for (const QString &word : name.simplified().split(u' ', Qt::SkipEmptyParts)) {
            const int length = int(word.size());
            if (used > 0 && used + 1 + length > perLine)
                ++lines, used = 0;
            used += (used > 0 ? 1 : 0) + length;
            for (; used > perLine; used -= perLine)
                ++lines;
        }
        // A single line keeps the default row height.
        if (lines > 1)
            worksheet_set_row(m_sheet, lxw_row_t(row), 11.25 * lines + 1.5, nullptr);
    }

    void dataRow(int row, const SvodRow &r)
    {
        // Section rows (TIP "Z" or "G") leave the seven item cells blank but bordered. Their month
        // and total figures are still written.
        const bool heading = r.TIP == QStringLiteral("Z") || r.TIP == QStringLiteral("G");
        if (heading) {
            for (int c = 0; c < 7; ++c)
                blank(row, c, dataStyle(r, c));
        } else {
            bool whole = false;
            // A whole-number NUM is written as a number. Anything else is written as text that
            // does not widen the column.
            const int num = r.NUM.toInt(&whole);
            if (whole)
                number(row, 0, num, dataStyle(r, 0));
            else
                text(row, 0, r.NUM, dataStyle(r, 0), false);
            text(row, 1, r.KODE, dataStyle(r, 1));
            text(row, 2, r.NAME, dataStyle(r, 2), false);
            // The name column has a fixed width, so the row's height is fitted instead.
            fitNameRow(row, r.NAME, !r.TIP.isEmpty());
            text(row, 3, r.KODI, dataStyle(r, 3));
            number(row, 4, r.KOL, dataStyle(r, 4));
            number(row, 5, r.PRICE.toDouble(), dataStyle(r, 5, true));
            number(row, 6, r.SUMMA.toDouble(), dataStyle(r, 6, true));
        }
        int c = 7;
        // Month values fill the columns in the order the row holds them, which has to match the
        // heading columns written from m_svod.months.
        for (const SvodMonthValues &m : r.months) {
            number(row, c, m.KOL, dataStyle(r, c));
            number(row, c + 1, m.PRICE.toDouble(), dataStyle(r, c + 1, true));
            number(row, c + 2, m.SUMMA.toDouble(), dataStyle(r, c + 2, true));
            c += 3;
        }
        number(row, c, r.ITOG_KOL, dataStyle(r, c));
        number(row, c + 1, r.ITOG_SUMMA.toDouble(), dataStyle(r, c + 1, true));
        // A positive difference, in quantity or in sum, is shown in red.
        number(row, c + 2, r.DIF_KOL, dataStyle(r, c + 2, false, r.DIF_KOL > 0));
        number(row, c + 3, r.DIF_SUMMA.toDouble(), dataStyle(r, c + 3, true, r.DIF_SUMMA > Money()));
    }

    void totals(int row)
    {
        Money summa, itog, dif;
        std::vector<Money> months(m_svod.months.size());
        // Only rows with a TIP are summed. Each of them must hold at least as many month values as
        // the summary has months, because they are indexed by that count.
        for (const SvodRow &r : m_svod.rows) {
            if (r.TIP.isEmpty())
                continue;
            summa += r.SUMMA;
            itog += r.ITOG_SUMMA;
            dif += r.DIF_SUMMA;
            for (size_t n = 0; n < months.size(); ++n)
                months[n] += r.months[n].SUMMA;
        }
        // The totals row fills only the sum columns: column 6, each month's third column (7 + 3n +
        // 2), end() + 1 and end() + 3.
        CellStyle s{Align::Left, 8, true};
        text(row, 2, QStringLiteral("ИТОГО"), s, false);
        s.money = true;
        s.align = Align::Right;
        number(row, 6, summa.toDouble(), s);
        for (size_t n = 0; n < months.size(); ++n)
            number(row, 7 + 3 * int(n) + 2, months[n].toDouble(), s);
        number(row, end() + 1, itog.toDouble(), s);
        CellStyle last = s;
        last.red = dif > Money();
        number(row, end() + 3, dif.toDouble(), last);
    }

    void widths()
    {
        // Column 0 and the name column get fixed pixel widths. The others take their longest
        // recorded length, at least 4, plus 2 characters of margin.
        worksheet_set_column_pixels(m_sheet, 0, 0, 30, nullptr);
        worksheet_set_column_pixels(m_sheet, 2, 2, 300, nullptr);
        for (int c = 1; c <= m_last; ++c) {
            if (c == 2)
                continue;
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), std::max(m_widths[size_t(c)], 4) + 2, nullptr);
        }
    }

    const AktSvod &m_svod;
    QString m_path;
    lxw_workbook *m_book;
    lxw_worksheet *m_sheet = nullptr;
    int m_last = 0;
    std::vector<int> m_widths;
    std::map<CellStyle, lxw_format *> m_formats;
};

} // namespace

void WriteSvodWorkbook(const AktSvod &svod, const QString &objectName, const QString &smetaName,
                       const QString &path)
{
    // The temporary sheet lives until the end of this statement, so its destructor runs right
    // after write().
    SvodSheet(svod, path).write(objectName, smetaName);
}

QString SendSvodToFile(const AktSvod &svod, const ExcelAktInfoRec &info, const QString &resultDir)
{
    const QString xls = GetResultFileName(resultDir, info, ReportSvod);
    // GetResultFileName gives an .xls name, so the folder and base name are kept and only the
    // extension is replaced. completeBaseName keeps any dots inside the name.
    const QString path = QFileInfo(xls).path() + u'/' + QFileInfo(xls).completeBaseName() + QStringLiteral(".xlsx");
    // The project and object folders may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw AppError(QStringLiteral("Не удалось создать папку %1.").arg(QFileInfo(path).path()));
    WriteSvodWorkbook(svod, info.ObjectName, info.SmetaName, path);
    return path;
}
