#pragma once

namespace db {
class Connection;
}

// Removal of projects, objects and estimates from the estimate store together with
// everything that belongs to them: objects, estimates, and each estimate's sections,
// loaded and processed lines with their resources, and totals. Nothing refers to these
// rows by a foreign key, so the dependent rows are removed here, children first.
// The caller commits (or rolls back when a statement fails).
namespace ConstructionStore {

void deleteSmeta(db::Connection &smeta, int kod);
void deleteObekt(db::Connection &smeta, int kod);
void deleteStroyka(db::Connection &smeta, int kod);

} // namespace ConstructionStore
