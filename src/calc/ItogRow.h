#pragma once

#include "calc/TypesPTO.h"

class DataSet;

// A totals record added into, or cleared from, the current row of a totals dataset
// (ITOG_NAKOP or ITOG_AKT_SMETA).

// Adds the record into the current row, which the caller has begun to edit or insert;
// an empty column counts as 0. The caller saves.
void AddItogToRow(DataSet &itog, const ItogType &add);
// Sets every total of the current row to 0 and saves it with PostAndCommit.
void ClearItogRow(DataSet &itog);
