#pragma once

#include "acts/registers/RegisterFields.h"

#include <span>

namespace db {
class Connection;
}

// The organisations (ORGAN of SPUSER.FDB): customers and contractors of the contracts.

// The columns the organisation editor fills, in its order.
std::span<const RegisterField> OrganFields();

// Writes a new organisation and commits; returns its key.
int AddOrgan(db::Connection &spuser, const FieldTexts &texts);
bool OrganExists(db::Connection &spuser, int kod);
