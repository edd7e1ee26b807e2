#include "estimates/SmetaRows.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <vector>

namespace {

// Deletes the children of each of the estimate's items, then the items.
void deleteItems(db::Connection &smeta, int kodSmeta, const QString &items, const QString &children,
                 const QString &childKey)
{
    std::vector<int32_t> keys;
    db::Cursor c = smeta.query(QStringLiteral("SELECT KOD FROM %1 WHERE KOD_SMETA = ?").arg(items), {int32_t(kodSmeta)});
    while (c.next())
        keys.push_back(c.toInt(0));
    c.close();
    db::Statement deleteChildren = smeta.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(children, childKey));
    for (int32_t item : keys)
        deleteChildren.execute({item});
    smeta.execute(QStringLiteral("DELETE FROM %1 WHERE KOD_SMETA = ?").arg(items), {int32_t(kodSmeta)});
}

} // namespace

namespace SmetaRows {

void deleteLoaded(db::Connection &smeta, int kodSmeta)
{
    deleteItems(smeta, kodSmeta, QStringLiteral("LOAD_SMETA"), QStringLiteral("LOAD_RES"),
                QStringLiteral("KOD_LOAD_SMETA"));
}

void deleteProcessed(db::Connection &smeta, int kodSmeta)
{
    deleteItems(smeta, kodSmeta, QStringLiteral("SM_SMETA"), QStringLiteral("SM_RES"), QStringLiteral("KOD_SM_SMETA"));
}

bool hasLoaded(db::Connection &smeta, int kodSmeta)
{
    return smeta.query(QStringLiteral("SELECT FIRST 1 KOD FROM LOAD_SMETA WHERE KOD_SMETA = ?"), {int32_t(kodSmeta)})
        .next();
}

void setStatus(db::Connection &smeta, int kodSmeta, int status)
{
    smeta.execute(QStringLiteral("UPDATE SMETA SET STATUS = ? WHERE KOD = ?"), {int32_t(status), int32_t(kodSmeta)});
}

int64_t reserveKeys(db::Connection &smeta, const QString &generator, int count)
{
    db::Cursor c = smeta.query(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                                   .arg(db::checkedIdentifier(generator))
                                   .arg(count));
    c.next();
    return c.toInt64(0) - count + 1;
}

} // namespace SmetaRows
