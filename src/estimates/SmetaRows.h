#pragma once

#include <QString>

namespace db {
class Connection;
}

// Estimate status, SMETA.STATUS.
namespace SmetaStatus {
inline constexpr int NoData = 0;
inline constexpr int Loaded = 1;
inline constexpr int Processed = 2;
} // namespace SmetaStatus

// The rows of one estimate that loading and processing replace. The caller
// commits (StoreTransaction).
namespace SmetaRows {

// LOAD_SMETA rows of the estimate, each with its LOAD_RES rows.
void deleteLoaded(db::Connection &smeta, int kodSmeta);
// SM_SMETA rows of the estimate, each with its SM_RES rows.
void deleteProcessed(db::Connection &smeta, int kodSmeta);
bool hasLoaded(db::Connection &smeta, int kodSmeta);
void setStatus(db::Connection &smeta, int kodSmeta, int status);

// Draws count consecutive keys from a generator in one step; returns the first.
int64_t reserveKeys(db::Connection &smeta, const QString &generator, int count);

} // namespace SmetaRows
