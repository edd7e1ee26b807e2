#pragma once

#include "common/normbase/ExactKeyIndex.h"
#include "common/normbase/NormRecords.h"
#include "common/normbase/ParadoxTable.h"

#include <optional>

// material.DB, the catalogue of materials and resources, with its two views: the
// material view by KodM and the resource view by (Res = "0", KodR).
class NormMaterialTable
{
public:
    explicit NormMaterialTable(const QString &path); // throws NormBaseError

    std::optional<NormMaterial> findMaterial(const QString &KodM) const;
    std::optional<NormMaterial> findResource(const QString &KodR) const;

    // The resource view's record for a resource code as another table stores it
    // (bytes in that table's code page); -1 when there is none.
    int resourceRecord(std::string_view kodR, const ParadoxTable &from) const;
    QString name(int record) const { return m_table.text(record, m_nameP); }
    QString unit(int record) const { return m_table.text(record, m_kodI); }

private:
    NormMaterial materialAt(int record) const;

    ParadoxTable m_table;
    int m_kod, m_kodRazRes, m_kodTab, m_kodM, m_kodMIndex, m_kodR, m_tipBook, m_tip, m_mat, m_res, m_kodV,
        m_nameP, m_kodI, m_rashod, m_cenaOb, m_massa;
    ExactKeyIndex m_byKodM;
    ExactKeyIndex m_resourcesByKodR;
};
