#pragma once

#include "common/workbook/SheetGrid.h"

#include <QString>
#include <QStringList>

// Report files opened in LibreOffice Calc as a Russian user's Calc reads them
// (headless conversion to .ods), and the converted sheets read back.

struct CalcConversion
{
    bool ok = false;
    QString output; // what soffice printed
    QString outDir;
    // The .ods made from a file.
    QString converted(const QString &file) const;
};

// soffice: the path of LibreOffice's program; profile: a folder for its user profile.
CalcConversion convertWithCalc(const QString &soffice, const QStringList &files, const QString &outDir,
                               const QString &profile);

// The cells of the converted sheet, read with a full stop as the decimal separator:
// a number shows as "12.5", the same cell held as text would read "12,5".
class CalcSheet
{
public:
    explicit CalcSheet(const QString &odsPath);

    // The row whose cell in `column` (from 0) reads `text`; -1 when none does.
    int rowWith(int column, const QString &text) const;
    QString cell(int row, int column) const { return m_grid.cell(row, column); }
    bool anyCellContains(const QString &text) const;
    bool anyPlaceholderLeft() const;

private:
    workbook::SheetGrid m_grid;
};
