/*
 * Collects cells in a buffer of maxColumns slots per row, grown as higher rows arrive, while
 * tracking the last row and column holding a value. finish() packs the buffer to the used width,
 * wraps it in a SheetGrid and resets the builder so it can be reused.
 */
#include "common/workbook/SheetGridBuilder.h"

#include <algorithm>

namespace workbook {

void SheetGridBuilder::setCells(int row, int column, int count, const QString &text)
{
    if (text.isEmpty() || count <= 0 || row < 0 || row >= maxRows || column < 0)
        return;
    // The extent is recorded before the column cap, so a value in column 12 still raises the last
    // row although its text is dropped.
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column + count - 1);
    if (column >= maxColumns)
        return;
    const size_t end = static_cast<size_t>(row + 1) * maxColumns;
    if (m_cells.size() < end)
        m_cells.resize(std::max(end, m_cells.size() * 2));
    const int last = std::min(column + count, maxColumns);
    for (int c = column; c < last; ++c)
        m_cells[static_cast<size_t>(row) * maxColumns + c] = text;
}

void SheetGridBuilder::setCell(int row, int column, const QString &text)
{
    setCells(row, column, 1, text);
}

SheetGrid SheetGridBuilder::finish()
{
    const int rows = rowCount();
    // E.g. a last column of 2 gives 6 columns, a last column of 14 gives 10.
    const int columns = std::clamp(m_lastColumn + 1, minColumns, maxColumns);
    std::vector<QString> cells = std::move(m_cells);
    cells.resize(static_cast<size_t>(rows) * maxColumns);
    if (columns < maxColumns) { // close up the rows; each cell moves towards the front
        // Row 0 is already in place; since r * columns + c never exceeds r * maxColumns + c,
        // moving in order never overwrites a cell not yet moved.
        for (size_t r = 1; r < static_cast<size_t>(rows); ++r)
            for (size_t c = 0; c < static_cast<size_t>(columns); ++c)
                cells[r * columns + c] = std::move(cells[r * maxColumns + c]);
        cells.resize(static_cast<size_t>(rows) * columns);
    }
    cells.shrink_to_fit();
    m_cells.clear();
    m_lastRow = m_lastColumn = -1;
    return SheetGrid(rows, columns, std::move(cells));
}

} // namespace workbook
