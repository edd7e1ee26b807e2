#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <map>
#include <tuple>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace verdix {

// One check sheet of eleven columns in the layout of the check workbooks: the
// title in row 5, headings in rows 8 and 9, a row per table row from row 10.
class XlsxTable
{
public:
    static constexpr int kColumns = 11;

    enum class Align { Left, Centre, Right };
    struct Column
    {
        QString heading;
        Align align = Align::Centre;
        bool wrap = false;
        int pixels = 0;      // the least width; 0 leaves the default
        bool fitted = false; // widened to its content
        bool money = false;
    };
    struct Row
    {
        bool rate = false;            // bold, else font 7
        lxw_color_t fill = 0;         // 0: none
        bool redFont = false;
        int redCell = -1;             // one cell in red
        std::array<QVariant, kColumns> cells; // invalid: blank; double: number; text
    };

    XlsxTable(lxw_workbook *book, const char *sheetName, std::array<Column, kColumns> columns,
              std::vector<std::pair<int, int>> rateMerges);

    void writeTitle(const QString &title);
    void writeRow(const Row &row);
    // The widths, and the bold row after the last one.
    void finish();

private:
    lxw_format *cellFormat(int column, const Row &row);

    lxw_workbook *m_book;
    lxw_worksheet *m_sheet;
    std::array<Column, kColumns> m_columns;
    std::vector<std::pair<int, int>> m_rateMerges;
    std::array<int, kColumns> m_widest{};
    std::map<std::tuple<int, bool, lxw_color_t, bool>, lxw_format *> m_formats;
    int m_nextRow = 10;
};

// Writes the workbook to the file it was made for and frees it; path is the file
// a failure names. Throws ExportError.
void closeWorkbook(lxw_workbook *book, const QString &path);
// A new workbook for path. Throws ExportError.
lxw_workbook *newWorkbook(const QString &path);

} // namespace verdix
