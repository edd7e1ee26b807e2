#pragma once

#include "checker/BatchCheck.h"

namespace verdix {

// The batch form's run in the working folder: its settings, its normative base,
// both checks of every workbook. Returns the exit code.
int runBatch(const BatchOptions &options, const QString &workDir);

} // namespace verdix
