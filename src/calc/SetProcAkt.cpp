/*
 * Checks the dialog's three texts before the percent action reads them.
 */
#include "calc/SetProcAkt.h"

#include "common/text/TextRoutines.h"

bool SetProcAktTextsValid(const QString &posBegin, const QString &posEnd, const QString &proc)
{
    return IsDigitsText(posBegin) && IsDigitsText(posEnd) && IsNumberText(proc);
}
