/*
 * Looks up a rate of basis.DB by its KodE code and returns a NormRate, or nothing when no record
 * has that code.
 */
#pragma once

#include "common/normbase/ExactKeyIndex.h"
#include "common/normbase/NormRecords.h"
#include "common/normbase/ParadoxTable.h"

#include <optional>

// basis.DB, the rates, by KodE.
class NormRateTable
{
public:
    explicit NormRateTable(const QString &path); // throws NormBaseError

    std::optional<NormRate> find(const QString &KodE) const;

private:
    NormRate rateAt(int record) const;

    ParadoxTable m_table;
    int m_kod, m_kodE, m_kodEIndex, m_tipBook, m_tip, m_kodA, m_kodRaz, m_kodPRaz, m_kodTab, m_dopKod, m_kodV,
        m_kodI, m_prZatr, m_zpStr, m_zpExpM, m_pMat, m_nameP, m_expMash, m_kodKniga;
    // Declared after m_table and m_kodE, so both exist before this index is built from them.
    ExactKeyIndex m_byKodE;
};
