#pragma once

#include "estimates/SmetaTree.h"

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// The one place that knows which rows an estimate owns. Nothing refers to them by
// a foreign key, so they are removed here, children first. The statements are
// prepared once for every estimate of a command; the caller commits (StoreTransaction).
class SmetaRowsRemoval
{
public:
    explicit SmetaRowsRemoval(db::Connection &smeta);
    ~SmetaRowsRemoval();
    SmetaRowsRemoval(const SmetaRowsRemoval &) = delete;
    SmetaRowsRemoval &operator=(const SmetaRowsRemoval &) = delete;

    // LOAD_SMETA rows of the estimate, each with its LOAD_RES rows.
    void deleteLoaded(int kodSmeta);
    // SM_SMETA rows of the estimate, each with its SM_RES rows.
    void deleteProcessed(int kodSmeta);
    // Everything of the estimate (loaded and processed rows, sections, totals) and its SMETA row.
    void deleteSmeta(int kodSmeta);

private:
    struct Statements;
    std::unique_ptr<Statements> m_statements;
};

// The rows of one estimate that loading and processing replace. The caller
// commits (StoreTransaction).
namespace SmetaRows {

void deleteLoaded(db::Connection &smeta, int kodSmeta);
void deleteProcessed(db::Connection &smeta, int kodSmeta);
bool hasLoaded(db::Connection &smeta, int kodSmeta);
// Locks the estimate's row for the command's transaction, so that two commands on one
// estimate (two users loading it) never interleave: the second fails at once with a
// conflict. Throws AppError "Смета с кодом K не найдена" when there is no such estimate.
void lockSmeta(db::Connection &smeta, int kodSmeta);
void setStatus(db::Connection &smeta, int kodSmeta, int status);

// Draws count consecutive keys from a generator in one step; returns the first.
int64_t reserveKeys(db::Connection &smeta, const QString &generator, int count);

} // namespace SmetaRows
