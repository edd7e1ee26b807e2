#include "SheetGridBuilder.h"

#include <algorithm>

namespace workbook {

void SheetGridBuilder::setCells(int row, int column, int count, const QString &text)
{
    if (text.isEmpty() || count <= 0 || row < 0 || row >= maxRows || column < 0)
        return;
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column + count - 1);
    if (column >= maxColumns)
        return;
    const size_t end = static_cast<size_t>(row + 1) * maxColumns;
    if (m_cells.size() < end)
        m_cells.resize(std::max(end, m_cells.size() * 3 / 2 / maxColumns * maxColumns));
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
    const int columns = std::clamp(m_lastColumn + 1, minColumns, maxColumns);
    SheetGrid grid(rows, columns);
    const size_t stored = m_cells.size() / maxColumns;
    for (int r = 0; r < rows && static_cast<size_t>(r) < stored; ++r)
        for (int c = 0; c < columns; ++c)
            grid.setCell(r, c, std::move(m_cells[static_cast<size_t>(r) * maxColumns + c]));
    m_cells.clear();
    m_lastRow = m_lastColumn = -1;
    return grid;
}

} // namespace workbook
