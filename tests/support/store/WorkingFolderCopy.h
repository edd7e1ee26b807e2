#pragma once

#include <QString>

// Makes workDir a new working folder, as WorkingFolder::create does, but by copying
// one made once per test run: creating the three stores is the slow part of most
// store tests. The copied stores have forced writes off, which tests never need.
void makeWorkingFolder(const QString &workDir);
