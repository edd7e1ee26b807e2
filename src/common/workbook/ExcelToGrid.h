#pragma once

#include "common/workbook/SheetGrid.h"

#include <QString>
#include <QStringList>

class UserInteraction;

namespace workbook {

// The worksheets of a workbook, in workbook order.
struct SheetRec
{
    int kol = 0;         // how many
    QStringList stSheet; // their names
};

// The sheet reader: copies one worksheet's used area, as texts, into the grid
// sgExcel, which keeps the last read until the next one.
//
// Errors: a workbook that cannot be read (missing, not a workbook, damaged,
// encrypted) throws WorkbookError, whose message() names the file; the grid is
// then unchanged.
class ExcelToGrid
{
public:
    // Reads the sheet named SheetName (empty: the first worksheet) of the workbook
    // AXLSFile. Names are matched without regard to case; "F5" exactly also finds
    // a sheet "Ф5" when there is no "F5". A missing sheet is told through ui
    // ("Не найдена в файле закладка" and the name in double quotes), leaves the
    // grid as it was, and returns false. True when the grid was read.
    bool ReadToGrid(const QString &AXLSFile, const QString &SheetName, UserInteraction &ui);

    // The names of all worksheets. Throws WorkbookError as above.
    static SheetRec GetAllSheets(const QString &AXLSFile);

    const SheetGrid &sgExcel() const { return m_sgExcel; }
    // The number of sheet rows of the last read.
    int maxRow() const { return m_sgExcel.rowCount(); }

private:
    SheetGrid m_sgExcel;
};

} // namespace workbook
