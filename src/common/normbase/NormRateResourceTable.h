#pragma once

#include "common/normbase/ExactKeyIndex.h"
#include "common/normbase/NormRecords.h"
#include "common/normbase/ParadoxTable.h"

#include <optional>
#include <vector>

class NormMaterialTable;

// basisres.DB, the resources of the rates: for a rate code, its resources in
// resource-code order, each with NAME and KODI from the resource view of
// material.DB ("-" and "-" when it has no record of that resource code).
class NormRateResourceTable
{
public:
    // materials must outlive this table. Throws NormBaseError.
    NormRateResourceTable(const QString &path, const NormMaterialTable &materials);

    std::vector<NormRateResource> resources(const QString &KodE) const;
    std::optional<NormRateResource> find(const QString &KodE, const QString &KodR) const;

private:
    struct Span
    {
        int first = 0;
        int count = 0;
    };

    Span spanOf(const QString &KodE) const;
    NormRateResource resourceAt(int record) const;

    ParadoxTable m_table;
    const NormMaterialTable &m_materials;
    int m_kod, m_kodE, m_kodM, m_kodTM, m_normaR, m_kodR;
    ExactKeyIndex m_rates;          // the first record of each rate code
    std::vector<int> m_groupOf;     // by record: its rate's group, for the first record of each rate
    std::vector<Span> m_spans;      // by group: where its records are in m_byRate
    std::vector<int> m_byRate;      // record numbers, grouped by rate, each group by KodR
};
