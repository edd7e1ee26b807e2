#pragma once

#include <QString>

class UserInteraction;

// Where a report reads its template and writes its result, and whom it tells.
struct ReportPlace
{
    QString workDir;   // the working folder; the templates lie beneath its EXCEL
    QString resultDir; // the result folder (GetResultFileName)
    UserInteraction &ui;
};
