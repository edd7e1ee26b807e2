/*
 * Cascading deletes over the estimate store. A project's objects and each object's estimates are
 * collected by key first and then removed, with every estimate's own rows handed to
 * SmetaRowsRemoval. Each parent row is deleted only after its children. One SmetaRowsRemoval
 * serves a whole cascade.
 */
#include "estimates/ConstructionStore.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "estimates/SmetaRows.h"

#include <vector>

namespace {

// The keys are collected in full, and the cursor is gone by the time the caller starts deleting
// rows.
std::vector<int> keys(db::Connection &smeta, const QString &sql, int parent)
{
    std::vector<int> out;
    db::Cursor c = smeta.query(sql, {int32_t(parent)});
    while (c.next())
        out.push_back(c.toInt(0));
    return out;
}

void deleteObektWith(db::Connection &smeta, SmetaRowsRemoval &removal, int kod)
{
    for (int estimate : keys(smeta, QStringLiteral("SELECT KOD FROM SMETA WHERE KOD_OBEKT = ?"), kod))
        removal.deleteSmeta(estimate);
    // The object row goes after all its estimates have been removed.
    smeta.execute(QStringLiteral("DELETE FROM OBEKT WHERE KOD = ?"), {int32_t(kod)});
}

} // namespace

namespace ConstructionStore {

void requireRow(db::Connection &smeta, TreeLevel level, int kod)
{
    // Any level other than Stroyka and Obekt, None included, checks SMETA. The table name is
    // always one of three fixed names; the key is bound as a parameter.
    const char *table = level == TreeLevel::Stroyka ? "STROYKA" : level == TreeLevel::Obekt ? "OBEKT" : "SMETA";
    if (!smeta.query(QStringLiteral("SELECT KOD FROM %1 WHERE KOD = ?").arg(QLatin1String(table)), {int32_t(kod)}).next())
        throw AppError(NotFoundText(level, kod));
}

void deleteSmeta(db::Connection &smeta, int kod)
{
    SmetaRowsRemoval(smeta).deleteSmeta(kod);
}

void deleteObekt(db::Connection &smeta, int kod)
{
    SmetaRowsRemoval removal(smeta);
    deleteObektWith(smeta, removal, kod);
}

void deleteStroyka(db::Connection &smeta, int kod)
{
    SmetaRowsRemoval removal(smeta);
    for (int object : keys(smeta, QStringLiteral("SELECT KOD FROM OBEKT WHERE KOD_STROYKA = ?"), kod))
        deleteObektWith(smeta, removal, object);
    smeta.execute(QStringLiteral("DELETE FROM STROYKA WHERE KOD = ?"), {int32_t(kod)});
}

} // namespace ConstructionStore
