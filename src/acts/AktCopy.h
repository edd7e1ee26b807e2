#pragma once

#include "common/AppError.h"

class UserInteraction;

namespace db {
class Connection;
}

// A project that cannot be sent as it stands (a determinant code that is no number).
class AktSendError : public AppError
{
public:
    using AppError::AppError;
};

// What a copy of a project into its acts database made.
struct AktCopyResult
{
    int objects = 0, estimates = 0, lines = 0, resources = 0, materials = 0, sections = 0;
    bool unprocessed = false; // lines with an empty TIP were met
};

// Copies a project's objects, estimates, estimate lines and their resources from
// the estimate store into an empty acts database, gathering each estimate's
// materials into AKT_MAT and making a section (AKT_RAZDEL) for every "Z" line:
// that line and the lines after it up to the next "Z" line belong to it. Shows
// the object and estimate being copied in the status bar and advances the
// progress by estimate. Writes through statements prepared once and commits
// nothing: the caller owns the transaction.
AktCopyResult CopyStroykaToAkt(db::Connection &smeta, db::Connection &work, int kodStroyka, UserInteraction &ui);
