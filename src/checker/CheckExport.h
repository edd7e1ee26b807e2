#pragma once

#include "checker/CheckTables.h"

#include <QStringList>
#include <QVariantList>

class UserInteraction;

namespace verdix {

// The workbook of both checks: sheet "Проверка формул" from mtbCheckMath and sheet
// "Сравнительная таблица" from mtbCheckBase (headings only before the base check),
// replacing a file of that name. Advances the progress over each table's rows.
// Throws ExportError when the file cannot be written.
void WriteCheckWorkbook(const QString &path, const CheckMathTable &mtbCheckMath, const CheckBaseTable &mtbCheckBase,
                        UserInteraction &ui);

// Where that workbook goes: "EX-" and the estimate workbook's name, as .xlsx, in the folder.
QString CheckWorkbookPath(const QString &folder, const QString &stFileName);

// A grid as displayed: its visible columns' titles and, per row, their values
// (double for numbers, text otherwise).
struct GridTable
{
    QStringList headers;
    std::vector<QVariantList> rows;
};

// The file the grid of the formula check is written to, in the working folder.
inline constexpr const char *kGridFileName = "file1.xlsx";

// Writes the grid, titles in the first row, replacing the file. Throws ExportError.
void WriteGridWorkbook(const QString &path, const GridTable &grid);

} // namespace verdix
