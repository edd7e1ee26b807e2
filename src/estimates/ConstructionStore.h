#pragma once

#include "estimates/SmetaTree.h"

namespace db {
class Connection;
}

// Removal of projects, objects and estimates from the estimate store together with
// everything that belongs to them: objects, estimates, and each estimate's sections,
// loaded and processed lines with their resources, and totals (SmetaRowsRemoval says
// which rows an estimate owns). The caller commits (StoreTransaction).
namespace ConstructionStore {

// Throws AppError "Смета с кодом K не найдена" (Объект, Стройка) when the row is not there.
void requireRow(db::Connection &smeta, TreeLevel level, int kod);

void deleteSmeta(db::Connection &smeta, int kod);
void deleteObekt(db::Connection &smeta, int kod);
void deleteStroyka(db::Connection &smeta, int kod);

} // namespace ConstructionStore
