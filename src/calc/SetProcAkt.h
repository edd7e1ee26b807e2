#pragma once

#include <QString>

// The texts of the percent dialog are accepted only when both positions are digits
// and the percent is digits and commas; the number reader of the action rejects the rest.
bool SetProcAktTextsValid(const QString &posBegin, const QString &posEnd, const QString &proc);
