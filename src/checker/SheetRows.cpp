/*
 * Turns a read sheet grid into mtbLoad, one LoadRow per row after the heading row. The quantity
 * columns are rewritten in the program's number form so that later parsing reads them alike, and
 * the other columns are kept as read.
 */
#include "checker/SheetRows.h"

#include "common/RegionalFormat.h"
#include "common/UserInteraction.h"
#include "common/money/RoundFun.h"
#include "common/workbook/SheetGrid.h"

namespace verdix {

namespace {

// An empty text and one that does not read as a number are both kept as they are.
QString inNumberForm(const QString &text)
{
    if (text.isEmpty())
        return text;
    bool ok = false;
    const double value = RegionalFormat::current().textToNumber(text, &ok);
    return ok ? NumberForm(value) : text;
}

} // namespace

QString NumberForm(double value)
{
    return KolToText(value);
}

LoadTable ReadLoadRows(const workbook::SheetGrid &grid, UserInteraction &ui)
{
    LoadTable rows;
    const int count = grid.rowCount();
    // A grid with no rows or only the heading row gives an empty table and a progress of zero
    // steps.
    rows.reserve(size_t(std::max(count - 1, 0)));
    ProgressScope progress(ui, std::max(count - 1, 0));
    for (int r = 1; r < count; ++r) {
        LoadRow row;
        row.NUM = grid.cell(r, 0);
        row.KODE = grid.cell(r, 1);
        row.NAME = grid.cell(r, 2);
        row.GAUGE = grid.cell(r, 3);
        row.NORMA_R = inNumberForm(grid.cell(r, 4));
        row.RASHOD = inNumberForm(grid.cell(r, 5));
        row.PRICE = grid.cell(r, 6);
        row.SUMMA = grid.cell(r, 7);
        rows.push_back(std::move(row));
        progress.step();
    }
    return rows;
}

} // namespace verdix
