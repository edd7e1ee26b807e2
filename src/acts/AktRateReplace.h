#pragma once

#include "common/normbase/NormRecords.h"

#include <vector>

namespace db {
class Connection;
}
class TfmDMBaseNorm;
class UserInteraction;

// "Заменить расценку": an estimate line of the acts takes another rate of the normative
// base with that rate's resources; the estimate's material list follows.

// The two questions before a replacement; true when both are answered Yes.
bool ConfirmReplaceRate(UserInteraction &ui);

// Replaces the rate of the AKT_RAB line in one transaction: the line takes the rate's code,
// name, unit, determinant, book and type letters at price 0 (its volume stays); its old
// resources leave AKT_MAT and are deleted; each resource of the rate is added with
// RASHOD = volume × norm at the price of its AKT_MAT row (found by KODR, KODM, KODV, or
// made at price 0), which grows by that consumption. Unit, type and determinant of a new
// resource come from the base's resource view by KodR, else its material view by KodM.
// Returns the number of resources added. Throws AppError when the line is not there.
int ReplaceRate(db::Connection &work, int kodAktRab, const NormRate &rate,
                const std::vector<NormRateResource> &rateResources, const TfmDMBaseNorm &base);
