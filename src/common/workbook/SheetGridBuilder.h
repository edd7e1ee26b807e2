#pragma once

#include "common/workbook/SheetGrid.h"

#include <QString>
#include <vector>

namespace workbook {

// Gathers the cells of one sheet, in any order, and makes the grid of its used
// area: down to the last row holding a value, across to the last column holding
// one, but at least 6 and at most 10 columns. Cells right of the tenth column
// are not kept, yet still count for the last row.
class SheetGridBuilder
{
public:
    static constexpr int minColumns = 6;
    static constexpr int maxColumns = 10;
    static constexpr int maxRows = 1048576; // Excel's limit; rows beyond are not read

    // row and column from 0. An empty text leaves the cell unused.
    void setCell(int row, int column, const QString &text);
    // A cell repeated over count columns (the ODS form of a run of equal cells).
    void setCells(int row, int column, int count, const QString &text);

    // Rows that hold a value; at least one, as Excel's last cell of an empty sheet is A1.
    int rowCount() const { return m_lastRow + 1 > 0 ? m_lastRow + 1 : 1; }
    SheetGrid finish();

private:
    std::vector<QString> m_cells; // maxColumns per row
    int m_lastRow = -1;
    int m_lastColumn = -1;
};

} // namespace workbook
