#pragma once

#include <QString>

namespace DemoFolder {

// Adds a small construction tree to the estimate store of a fresh working folder:
// two projects with their objects and estimates, nothing loaded yet.
void addDemoTree(const QString &workDir);

} // namespace DemoFolder
