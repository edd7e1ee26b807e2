#pragma once

#include "NormRecords.h"
#include "ParadoxTable.h"

#include <optional>
#include <unordered_map>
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
    std::vector<int> m_byRate; // record numbers, grouped by KodE, each group by KodR
    std::unordered_map<std::string_view, Span> m_spans;
};
