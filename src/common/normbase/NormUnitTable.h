#pragma once

#include "common/normbase/ExactKeyIndex.h"
#include "common/normbase/ParadoxTable.h"

#include <optional>

// gauge.db, the units of measure, by KODI.
class NormUnitTable
{
public:
    explicit NormUnitTable(const QString &path); // throws NormBaseError

    // The unit's Name; std::nullopt when the code is not in the table.
    std::optional<QString> find(const QString &KODI) const;

private:
    ParadoxTable m_table;
    int m_kodI, m_name;
    ExactKeyIndex m_byKodI;
};
