#pragma once

#include "checker/CheckTables.h"

#include <QStringList>

class TfmDMBaseNorm;
class UserInteraction;

namespace verdix {

// The checks of one estimate workbook, as its checking frame holds them: the
// chosen sheet as read (mtbLoad), the arithmetic check (mtbCheckMath) and the
// check against the normative base (mtbCheckBase), which works on the former.
class SmetaCheck
{
public:
    // The workbook's sheet names. Throws WorkbookError.
    static QStringList sheetsOf(const QString &stFile);

    // Remembers the workbook and reads its sheet (empty: the first) into mtbLoad,
    // emptying the checks. False when the sheet is missing (told through ui);
    // throws WorkbookError when the workbook cannot be read.
    bool OpenSmeta(const QString &stFile, const QString &sheet, UserInteraction &ui);

    // "Проверка формул"; may be run again at any time.
    void CheckFormula(bool roundSumma, UserInteraction &ui);
    // "Проверка с нормативной базой", after the arithmetic check. Throws
    // NormBaseError when the base is not connected.
    void CheckBase(const TfmDMBaseNorm &base, UserInteraction &ui);

    bool formulaChecked() const { return m_formulaChecked; }
    bool baseChecked() const { return m_baseChecked; }

    const QString &stFileName() const { return m_stFileName; }
    const QString &stName() const { return m_stName; }
    const LoadTable &mtbLoad() const { return m_mtbLoad; }
    const CheckMathTable &mtbCheckMath() const { return m_mtbCheckMath; }
    const CheckBaseTable &mtbCheckBase() const { return m_mtbCheckBase; }

private:
    QString m_stFileName;
    QString m_stName;
    LoadTable m_mtbLoad;
    CheckMathTable m_mtbCheckMath;
    CheckBaseTable m_mtbCheckBase;
    bool m_formulaChecked = false;
    bool m_baseChecked = false;
};

} // namespace verdix
