#include "acts/AlterWork.h"

#include "common/db/Connection.h"
#include "common/db/Statement.h"

namespace {

// Runs the statements of an upgrade and keeps their texts. Each is committed at
// once: a definition must be committed before the next statement may use it.
class Upgrade
{
public:
    // probing: only lists the statements an upgrade would run, changing nothing.
    explicit Upgrade(db::Connection &work, bool probing = false) : m_work(work), m_probing(probing) {}

    void run(const QString &sql)
    {
        if (!m_probing) {
            m_work.execute(sql);
            m_work.commit();
        }
        m_ran << sql;
    }
    void addColumn(const QString &table, const QString &column, const QString &definition)
    {
        if (!m_work.hasColumn(table, column))
            run(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(table, column, definition));
    }
    void addIndex(const QString &name, const QString &definition)
    {
        if (!m_work.hasIndex(name))
            run(QStringLiteral("CREATE %1").arg(definition.arg(name)));
    }
    void dropIndex(const QString &name)
    {
        if (m_work.hasIndex(name))
            run(QStringLiteral("DROP INDEX %1").arg(name));
    }

    int declaredLength(const QString &table, const QString &column)
    {
        db::Cursor c = m_work.query(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                   "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                                    {table, column});
        return c.next() ? c.toInt(0) : 0;
    }

    // A five-character resource code column becomes six characters, its codes
    // left-padded with "0". The column is widened in place rather than dropped and
    // made anew, so an interruption can never lose the codes; a column KODR_1 left
    // over from an older program's interrupted widening is dropped first.
    void widenKodr(const QString &table)
    {
        if (declaredLength(table, QStringLiteral("KODR")) != 5)
            return;
        if (m_work.hasColumn(table, QStringLiteral("KODR_1")))
            run(QStringLiteral("ALTER TABLE %1 DROP KODR_1").arg(table));
        run(QStringLiteral("ALTER TABLE %1 ALTER COLUMN KODR TYPE VARCHAR(6)").arg(table));
        run(QStringLiteral("UPDATE %1 SET KODR = LPAD(KODR, 6, '0') WHERE CHAR_LENGTH(KODR) BETWEEN 1 AND 5").arg(table));
    }

    bool hasIndexOnlyOn(const QString &table, const QString &column)
    {
        db::Cursor c = m_work.query(QStringLiteral("SELECT 1 FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = ? "
                                                   "AND I.RDB$SEGMENT_COUNT = 1 AND EXISTS (SELECT 1 FROM "
                                                   "RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                                   "AND S.RDB$FIELD_NAME = ?)"),
                                    {table, column});
        return c.next();
    }

    db::Connection &work() { return m_work; }
    const QStringList &ran() const { return m_ran; }

private:
    db::Connection &m_work;
    bool m_probing;
    QStringList m_ran;
};

void alterWork(Upgrade &up)
{
    const QString integer = QStringLiteral("INTEGER");
    const QString counter = QStringLiteral("INTEGER DEFAULT 0 NOT NULL");
    const QString quantity = QStringLiteral("DECIMAL(15,6)");
    up.addColumn(QStringLiteral("NAKOP_MAT"), QStringLiteral("STATUS"), integer);
    up.addIndex(QStringLiteral("NAKOP_RAB_KODMONTH"), QStringLiteral("ASCENDING INDEX %1 ON NAKOP_RAB (KOD_MONTH)"));
    up.addColumn(QStringLiteral("NAKOP_MAT"), QStringLiteral("STATUS_COUNT"), counter);
    up.addColumn(QStringLiteral("NAKOP_RES"), QStringLiteral("STATUS_COUNT"), counter);
    up.addColumn(QStringLiteral("AKT_RAZDEL"), QStringLiteral("KOD_AKT_SMETA"), counter);
    up.addColumn(QStringLiteral("AKT_RAZDEL"), QStringLiteral("NUM_KOD"), integer);
    up.addColumn(QStringLiteral("AKT_RAZDEL"), QStringLiteral("KOL"), quantity);
    up.addColumn(QStringLiteral("AKT_RAZDEL"), QStringLiteral("ED_ISM"), QStringLiteral("VARCHAR(10)"));
    up.addColumn(QStringLiteral("NAKOP_RAB"), QStringLiteral("KOD_RAZDEL"), integer);
    // ED_ISM came with KOL and is not probed by itself.
    if (!up.work().hasColumn(QStringLiteral("AKT_SMETA"), QStringLiteral("KOL"))) {
        up.run(QStringLiteral("ALTER TABLE AKT_SMETA ADD KOL DECIMAL(15,6)"));
        up.run(QStringLiteral("ALTER TABLE AKT_SMETA ADD ED_ISM VARCHAR(10)"));
    }
    if (!up.work().hasColumn(QStringLiteral("ITOG_AKT_SMETA"), QStringLiteral("KOD_RAZDEL"))) {
        up.run(QStringLiteral("ALTER TABLE ITOG_AKT_SMETA ADD KOD_RAZDEL INTEGER DEFAULT -1"));
        up.addIndex(QStringLiteral("ITOG_AKT_SMETA_IDX3"),
                    QStringLiteral("INDEX %1 ON ITOG_AKT_SMETA (KOD_AKT_SMETA, KOD_RAZDEL, TIP_ITOG)"));
    }
    up.addColumn(QStringLiteral("AKT_MAT"), QStringLiteral("STATUS_COUNT"), counter);
    up.addColumn(QStringLiteral("AKT_RES"), QStringLiteral("STATUS_COUNT"), counter);
    for (const char *table : {"AKT_RES", "AKT_MAT", "NAKOP_MAT"})
        up.widenKodr(QString::fromLatin1(table));
    up.addColumn(QStringLiteral("AKT"), QStringLiteral("KOL_ROUND"), integer);
    // The work on one act or estimate finds its rows through these, so that it costs
    // the same in the project's first month and in its third year.
    up.addIndex(QStringLiteral("AKT_KODAKTSMETA"), QStringLiteral("INDEX %1 ON AKT (KOD_AKT_SMETA)"));
    up.addIndex(QStringLiteral("NAKOPRAB_KODAKT"), QStringLiteral("INDEX %1 ON NAKOP_RAB (KOD_AKT)"));
    up.addIndex(QStringLiteral("NAKOPRES_KODNAKOPRAB"), QStringLiteral("INDEX %1 ON NAKOP_RES (KOD_NAKOP_RAB)"));
    up.addIndex(QStringLiteral("NAKOPMAT_KODAKT"), QStringLiteral("INDEX %1 ON NAKOP_MAT (KOD_AKT)"));
    // Keyed by the estimate's line or resource, every month's new rows land all over these
    // and each month costs more to open than the one before; no statement reads by them.
    for (const char *index : {"NAKOP_RAB_KODMONTH_KODAKTRAB", "NAKOP_RES_KODAKTRES_KODNAKOPRAB", "NAKOPRAB_KODAKTRAB"})
        up.dropIndex(QString::fromLatin1(index));
}

void addUpdates(Upgrade &up)
{
    // Any index on AKT_RAB by the estimate alone, whatever its name, stands for all three.
    if (!up.hasIndexOnlyOn(QStringLiteral("AKT_RAB"), QStringLiteral("KOD_AKT_SMETA"))) {
        up.addIndex(QStringLiteral("AKTRAB_KODAKTSMETA"), QStringLiteral("INDEX %1 ON AKT_RAB (KOD_AKT_SMETA)"));
        up.addIndex(QStringLiteral("AKTRES_KODAKTRAB"), QStringLiteral("INDEX %1 ON AKT_RES (KOD_AKT_RAB)"));
        up.addIndex(QStringLiteral("NAKOPMAT_KODAKTMAT"), QStringLiteral("INDEX %1 ON NAKOP_MAT (KOD_AKT_MAT)"));
    }
    up.addColumn(QStringLiteral("NAKOP_MAT"), QStringLiteral("STATUS"), QStringLiteral("INTEGER"));
    if (!up.work().hasColumn(QStringLiteral("ITOG_NAKOP"), QStringLiteral("KOD_RAZDEL"))) {
        up.run(QStringLiteral("ALTER TABLE ITOG_NAKOP ADD KOD_RAZDEL INTEGER DEFAULT -1 NOT NULL"));
        up.addIndex(QStringLiteral("ITOGNAKOP_KODAKT_KODRAZ_TIPITOG"),
                    QStringLiteral("INDEX %1 ON ITOG_NAKOP (KOD_AKT, KOD_RAZDEL, TIP_ITOG)"));
    }
    alterWork(up);
}

} // namespace

QStringList Alter_Work(db::Connection &work)
{
    Upgrade up(work);
    alterWork(up);
    return up.ran();
}

QStringList AddUpdates(db::Connection &work)
{
    Upgrade up(work);
    addUpdates(up);
    return up.ran();
}

bool AddUpdatesPending(db::Connection &work)
{
    Upgrade up(work, true);
    addUpdates(up);
    return !up.ran().isEmpty();
}
