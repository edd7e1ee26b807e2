#pragma once

#include "calc/TypesPTO.h"

namespace db {
class Connection;
}

// Stores the project's coefficients as the KOOF text of its register row and commits.
void SaveAktStroykaKoof(db::Connection &smeta, int kodAktStroyka, const IDataType &koof);
