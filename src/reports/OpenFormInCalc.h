#pragma once

#include <QString>

// Opens a form written as an Excel web page (an .xls file holding HTML) in LibreOffice
// Calc with Calc's HTML filter, which keeps the template's column widths and wrapping:
// Calc's own detection reads such a file as a web page query and loses them. False,
// with nothing started, when the file is no web page or no LibreOffice that shows
// windows is installed: the desktop's program is the one to open it then.
bool OpenFormInCalc(const QString &path);
