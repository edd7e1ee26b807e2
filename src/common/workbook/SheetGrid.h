#pragma once

#include <QString>
#include <vector>

namespace workbook {

// The cell texts of one sheet's used area, as the sheet reader leaves them:
// row r, column c (both from 0) is the sheet cell at row r + 1, column c + 1.
class SheetGrid
{
public:
    SheetGrid() = default;
    SheetGrid(int rowCount, int columnCount);
    // cells row by row, rowCount * columnCount of them.
    SheetGrid(int rowCount, int columnCount, std::vector<QString> cells);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    // An empty text outside the grid.
    const QString &cell(int row, int column) const;
    void setCell(int row, int column, QString text);

    friend bool operator==(const SheetGrid &, const SheetGrid &) = default;

private:
    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<QString> m_cells; // row by row
};

} // namespace workbook
