#pragma once

#include <QString>

class UserInteraction;

// Opens a finished report: a web-page form in LibreOffice Calc when it is installed
// (with the filter that keeps the form's layout), otherwise with the program the
// desktop associates with it.
// Tells the user when the file is missing or no program takes it; false then.
bool OpenResultFile(const QString &path, UserInteraction &ui);
