/*
 * Keeps one sheet's cell texts in a flat row-major vector: cell (r, c) is element r * columnCount
 * + c, so in a grid of 6 columns cell (2, 4) is element 16. Reads and writes outside the grid are
 * ignored rather than indexed.
 */
#include "common/workbook/SheetGrid.h"

namespace workbook {

SheetGrid::SheetGrid(int rowCount, int columnCount)
    : m_rowCount(rowCount), m_columnCount(columnCount),
      m_cells(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount))
{
}

SheetGrid::SheetGrid(int rowCount, int columnCount, std::vector<QString> cells)
    : m_rowCount(rowCount), m_columnCount(columnCount), m_cells(std::move(cells))
{
    // Pads a short vector with empty texts or drops the surplus, so each index the accessors
    // compute lies inside it.
    m_cells.resize(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount));
}

const QString &SheetGrid::cell(int row, int column) const
{
    // Static, so the reference returned for an out-of-range cell outlives the call.
    static const QString empty;
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return empty;
    return m_cells[static_cast<size_t>(row) * m_columnCount + column];
}

void SheetGrid::setCell(int row, int column, QString text)
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return;
    m_cells[static_cast<size_t>(row) * m_columnCount + column] = std::move(text);
}

} // namespace workbook
