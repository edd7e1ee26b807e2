#pragma once

#include "WorkbookFixtures.h"

#include <QString>
#include <functional>
#include <ostream>
#include <vector>

// Every way the workbook fixtures come to be: committed files written by
// LibreOffice, and files our fixture writers make in a test's folder.
namespace fixtures {

struct WorkbookSource
{
    const char *name; // writer and format, as a test name shows it
    // The path of the plain (or the prepared) estimate workbook, made in folder when it is code-made.
    std::function<QString(const QString &folder, bool prepared)> path;
};

const std::vector<WorkbookSource> &workbookSources();

inline void PrintTo(const WorkbookSource &source, std::ostream *out)
{
    *out << source.name;
}

} // namespace fixtures
