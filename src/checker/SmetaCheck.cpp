/*
 * Holds one estimate workbook's tables. OpenSmeta resets everything and reads the sheet into
 * mtbLoad. CheckFormula builds mtbCheckMath from mtbLoad, and CheckBase builds mtbCheckBase from
 * mtbCheckMath. Each check sets its own flag.
 */
#include "checker/SmetaCheck.h"

#include "checker/CheckBase.h"
#include "checker/CheckFormula.h"
#include "checker/SheetRows.h"
#include "common/workbook/ExcelToGrid.h"

#include <QFileInfo>

namespace verdix {

QStringList SmetaCheck::sheetsOf(const QString &stFile)
{
    return workbook::ExcelToGrid::GetAllSheets(stFile).stSheet;
}

bool SmetaCheck::OpenSmeta(const QString &stFile, const QString &sheet, UserInteraction &ui)
{
    m_stFileName = stFile;
    m_stName = QFileInfo(stFile).fileName();
    m_mtbLoad.clear();
    m_mtbCheckMath.clear();
    m_mtbCheckBase.clear();
    // The tables and flags are cleared before reading, so a failed read leaves no results from an
    // earlier workbook.
    m_formulaChecked = m_baseChecked = false;
    workbook::ExcelToGrid reader;
    if (!reader.ReadToGrid(stFile, sheet, ui))
        return false;
    m_mtbLoad = ReadLoadRows(reader.sgExcel(), ui);
    return true;
}

void SmetaCheck::CheckFormula(bool roundSumma, UserInteraction &ui)
{
    m_mtbCheckMath = verdix::CheckFormula(m_mtbLoad, roundSumma, ui);
    m_formulaChecked = true;
}

void SmetaCheck::CheckBase(const TfmDMBaseNorm &base, UserInteraction &ui)
{
    // Works on the current mtbCheckMath, which is empty when CheckFormula has not run since
    // OpenSmeta.
    m_mtbCheckBase = CheckWithBase(m_mtbCheckMath, base, ui);
    m_baseChecked = true;
}

} // namespace verdix
