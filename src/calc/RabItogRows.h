#pragma once

#include "calc/TypesPTO.h"

#include <vector>

class DataSet;

// The cost breakdown over the datasets the views hold: a line dataset (AKT_RAB or
// NAKOP_RAB) on its current row and a dataset of exactly that line's resources
// (AKT_RES or NAKOP_RES). A field a dataset lacks reads as empty.

RabLine RabLineOf(const DataSet &lines);
std::vector<ResLine> ResLinesOf(DataSet &resources);
ItogAllType CountRabItog(const DataSet &lines, DataSet &resources, CountMode mode);
