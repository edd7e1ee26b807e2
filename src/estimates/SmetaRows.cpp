/*
 * Deletes and updates the rows that belong to one estimate in the estimate store. ItemRows pairs
 * an item table with its child table and, for one estimate, removes each item's children by the
 * item key and then the items themselves. SmetaRowsRemoval prepares these statements once and
 * reuses them for many estimates. The SmetaRows functions prepare fresh statements on each call
 * and add the row lock, status update and key reservation used by loading and processing.
 */
#include "estimates/SmetaRows.h"

#include "estimates/SmetaTree.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <vector>

namespace {

std::vector<int32_t> keys(db::Statement &select, int kodSmeta)
{
    // Collects the first column of every row the statement returns for the estimate.
    std::vector<int32_t> out;
    db::Cursor c = select.open({int32_t(kodSmeta)});
    while (c.next())
        out.push_back(c.toInt(0));
    return out;
}

// The items of one kind of an estimate with the children of each item.
struct ItemRows
{
    db::Statement selectItems, deleteChildren, deleteItems;

    ItemRows(db::Connection &smeta, const QString &items, const QString &children, const QString &childKey)
        : selectItems(smeta.prepare(QStringLiteral("SELECT KOD FROM %1 WHERE KOD_SMETA = ?").arg(items))),
          deleteChildren(smeta.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(children, childKey))),
          deleteItems(smeta.prepare(QStringLiteral("DELETE FROM %1 WHERE KOD_SMETA = ?").arg(items)))
    {
    }

    void run(int kodSmeta)
    {
        // Children go first because they are found through the item keys, which can only be read
        // while the items still exist.
        for (int32_t item : keys(selectItems, kodSmeta))
            deleteChildren.execute({item});
        deleteItems.execute({int32_t(kodSmeta)});
    }
};

ItemRows loadedRows(db::Connection &smeta)
{
    return {smeta, QStringLiteral("LOAD_SMETA"), QStringLiteral("LOAD_RES"), QStringLiteral("KOD_LOAD_SMETA")};
}

ItemRows processedRows(db::Connection &smeta)
{
    return {smeta, QStringLiteral("SM_SMETA"), QStringLiteral("SM_RES"), QStringLiteral("KOD_SM_SMETA")};
}

} // namespace

struct SmetaRowsRemoval::Statements
{
    ItemRows loaded, processed;
    db::Statement deleteRazdel, deleteItog, deleteSmeta;
};

// Both ItemRows sets and the three single-table deletes are prepared here, once for the object's
// lifetime.
SmetaRowsRemoval::SmetaRowsRemoval(db::Connection &smeta)
    : m_statements(new Statements{
          loadedRows(smeta),
          processedRows(smeta),
          smeta.prepare(QStringLiteral("DELETE FROM SM_RAZDEL WHERE KOD_SMETA = ?")),
          smeta.prepare(QStringLiteral("DELETE FROM ITOG_SMETA WHERE KOD_SMETA = ?")),
          smeta.prepare(QStringLiteral("DELETE FROM SMETA WHERE KOD = ?"))})
{
}

SmetaRowsRemoval::~SmetaRowsRemoval() = default;

void SmetaRowsRemoval::deleteLoaded(int kodSmeta)
{
    m_statements->loaded.run(kodSmeta);
}

void SmetaRowsRemoval::deleteProcessed(int kodSmeta)
{
    m_statements->processed.run(kodSmeta);
}

void SmetaRowsRemoval::deleteSmeta(int kodSmeta)
{
    // Items and their children go before the section, totals and SMETA rows, so the estimate's own
    // row is removed last.
    deleteLoaded(kodSmeta);
    deleteProcessed(kodSmeta);
    for (db::Statement *s : {&m_statements->deleteRazdel, &m_statements->deleteItog, &m_statements->deleteSmeta})
        s->execute({int32_t(kodSmeta)});
}

namespace SmetaRows {

void deleteLoaded(db::Connection &smeta, int kodSmeta)
{
    loadedRows(smeta).run(kodSmeta);
}

void deleteProcessed(db::Connection &smeta, int kodSmeta)
{
    processedRows(smeta).run(kodSmeta);
}

void lockSmeta(db::Connection &smeta, int kodSmeta)
{
    // WITH LOCK holds the row for the rest of the transaction; no row means the estimate does not
    // exist.
    db::Cursor c = smeta.query(QStringLiteral("SELECT KOD FROM SMETA WHERE KOD = ? WITH LOCK"), {int32_t(kodSmeta)});
    if (!c.next())
        throw AppError(NotFoundText(TreeLevel::Smeta, kodSmeta));
}

bool hasLoaded(db::Connection &smeta, int kodSmeta)
{
    // FIRST 1 stops after one row; the result is true when at least one loaded item exists.
    return smeta.query(QStringLiteral("SELECT FIRST 1 KOD FROM LOAD_SMETA WHERE KOD_SMETA = ?"), {int32_t(kodSmeta)})
        .next();
}

void setStatus(db::Connection &smeta, int kodSmeta, int status)
{
    smeta.execute(QStringLiteral("UPDATE SMETA SET STATUS = ? WHERE KOD = ?"), {int32_t(status), int32_t(kodSmeta)});
}

int64_t reserveKeys(db::Connection &smeta, const QString &generator, int count)
{
    // GEN_ID advances the generator by count and returns the new value. Example: a generator at
    // 100 with count 3 returns 103, so the first key is 101 and the keys are 101 to 103. The name
    // is checked because it is put into the SQL text.
    db::Cursor c = smeta.query(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                                   .arg(db::checkedIdentifier(generator))
                                   .arg(count));
    c.next();
    return c.toInt64(0) - count + 1;
}

} // namespace SmetaRows
