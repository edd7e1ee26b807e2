#pragma once

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <optional>

// Writes projects, objects and estimates straight into an estimate store (SMETA.FDB),
// keys drawn from the store's generators, for tests and benchmarks. The caller commits.
class ConstructionRows
{
public:
    explicit ConstructionRows(db::Connection &smeta);

    int stroyka(const QString &name);
    int obekt(int kodStroyka, const QString &name);
    int smeta(int kodObekt, const QString &name, std::optional<int> status = {});

    // One loaded and one processed line with a resource each, a section and a total.
    void estimateRows(int kodSmeta);

private:
    db::Connection &m_smeta;
    db::Statement m_stroyka, m_obekt, m_smetaInsert;
};
