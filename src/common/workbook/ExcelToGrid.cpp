/*
 * Opens the workbook anew for each call. ReadToGrid activates the named sheet and copies the
 * active sheet into m_sgExcel; for "F5" it falls back to the alternate name. GetAllSheets returns
 * the worksheet names with their count.
 */
#include "common/workbook/ExcelToGrid.h"

#include "common/UserInteraction.h"
#include "common/workbook/Workbook.h"

namespace workbook {

bool ExcelToGrid::ReadToGrid(const QString &AXLSFile, const QString &SheetName, UserInteraction &ui)
{
    const std::unique_ptr<Workbook> book = Workbook::open(AXLSFile);
    if (!SheetName.isEmpty()) {
        const bool found = SheetName == u"F5" ? book->ActivateSheet(SheetName) || book->ActivateSheet(QStringLiteral("Ф5"))
                                              : book->ActivateSheet(SheetName);
        if (!found) {
            ui.tell(QStringLiteral("Не найдена в файле закладка \"%1\"").arg(SheetName), UserInteraction::Icon::Question);
            return false;
        }
    }
    // Reached only when the sheet was found or no name was given, so the grid changes only on
    // success.
    m_sgExcel = book->readActiveSheet();
    return true;
}

SheetRec ExcelToGrid::GetAllSheets(const QString &AXLSFile)
{
    const std::unique_ptr<Workbook> book = Workbook::open(AXLSFile);
    return {static_cast<int>(book->sheetNames().size()), book->sheetNames()};
}

} // namespace workbook
