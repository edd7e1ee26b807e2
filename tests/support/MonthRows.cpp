/*
 * Inserts rows into the acts database in the order they depend on each other. Each method takes a
 * key from its generator, inserts, commits and returns that key. The AKT_RAB and AKT_RES inserts
 * are prepared once in the constructor and reused, which ties the object to a connection that must
 * outlive it. akt copies the estimate's existing work lines and resources into zeroed accumulation
 * rows, so it must follow rab and res. volume then sets one line's quantity.
 */
#include "MonthRows.h"

#include "common/db/Connection.h"

#include <cmath>

namespace {

// Scaled integer with half rounded away from zero: 1.25 at scale 6 is 1250000, and 0.125 at scale
// 2 is 13.
db::Decimal dec(double x, int scale)
{
    return db::Decimal{std::llround(x * std::pow(10.0, scale)), scale};
}

} // namespace

// Fixed values in the statements: work lines get unit М3 and amount 0, and resources get unit ШТ
// with consumption and amount 0.
MonthRows::MonthRows(db::Connection &work)
    : m_work(work),
      m_rab(work.prepare(QStringLiteral("INSERT INTO AKT_RAB (KOD, KOD_AKT_SMETA, KOD_RAZDEL, NUM, KODE, NAME, KODI, KOL, "
                                        "PRICE, SUMMA, TIP, KODV) VALUES (?, ?, ?, ?, ?, ?, 'М3', ?, ?, 0, ?, ?)"))),
      m_res(work.prepare(QStringLiteral("INSERT INTO AKT_RES (KOD, KOD_AKT_RAB, KODR, KODM, NAME, NORMAR, RASHOD, PRICE, "
                                        "SUMMA, KODI, KODV) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 'ШТ', ?)")))
{
}

int MonthRows::smeta(const QString &num)
{
    const int kod = int(m_work.nextId(QStringLiteral("GEN_AKT_SMETA_ID")));
    // Every estimate hangs under object key 1 and is named СМЕТА followed by its number.
    m_work.execute(QStringLiteral("INSERT INTO AKT_SMETA (KOD, KOD_AKT_OBEKT, NUM, NAME) VALUES (?, 1, ?, ?)"),
                   {int32_t(kod), num, QStringLiteral("СМЕТА ") + num});
    m_work.commit();
    return kod;
}

int MonthRows::rab(int smeta, const Rab &r)
{
    const int kod = int(m_work.nextId(QStringLiteral("GEN_AKT_RAB_ID")));
    // The name goes in as a text blob. Quantity is kept to 6 decimals, price to 2.
    m_rab.execute({int32_t(kod), int32_t(smeta), int32_t(r.razdel), int32_t(r.num), r.kode,
                   db::TextBlob{QStringLiteral("РАБОТА ") + r.kode}, dec(r.kol, 6), dec(r.price, 2), r.tip, r.kodv});
    m_work.commit();
    return kod;
}

int MonthRows::res(int rab, const Res &r)
{
    const int kod = int(m_work.nextId(QStringLiteral("GEN_AKT_RES_ID")));
    m_res.execute({int32_t(kod), int32_t(rab), r.kodr, r.kodm, db::TextBlob{QStringLiteral("РЕСУРС ") + r.kodr},
                   dec(r.normar, 6), dec(r.price, 2), r.kodv});
    m_work.commit();
    return kod;
}

int MonthRows::month(int year, int monthCode)
{
    // As the workspace opens a month: one AKT_YEAR row per year code, the code itself in AKT_MONTH.
    m_work.execute(QStringLiteral("INSERT INTO AKT_YEAR (KOD, KOD_YEAR) SELECT NEXT VALUE FOR GEN_AKT_YEAR_ID, ? "
                                  "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM AKT_YEAR WHERE KOD_YEAR = ?)"),
                   {int32_t(year), int32_t(year)});
    const int kod = int(m_work.nextId(QStringLiteral("GEN_AKT_MONTH_ID")));
    m_work.execute(QStringLiteral("INSERT INTO AKT_MONTH (KOD, KOD_YEAR, KOD_MONTH) VALUES (?, ?, ?)"),
                   {int32_t(kod), int32_t(year), int32_t(monthCode)});
    m_work.commit();
    return kod;
}

int MonthRows::akt(int smeta, int aktMonth)
{
    const int kod = int(m_work.nextId(QStringLiteral("GEN_AKT_ID")));
    m_work.execute(QStringLiteral("INSERT INTO AKT (KOD, NUM, NAME, KOD_AKT_SMETA, KOD_AKT_YEAR, KOD_AKT_MONTH) "
                                  "SELECT ?, ?, 'АКТ', ?, KOD_YEAR, KOD FROM AKT_MONTH WHERE KOD = ?"),
                   {int32_t(kod), QString::number(kod), int32_t(smeta), int32_t(aktMonth)});
    // One NAKOP_RAB row per work line of the estimate, with quantity, amount and status 0 and the
    // line's price copied. Ordering by line key makes the generated keys follow line order. Year
    // and month are codes taken from the AKT_MONTH row.
    m_work.execute(QStringLiteral("INSERT INTO NAKOP_RAB (KOD, KOD_AKT, KOD_AKT_RAB, KOD_AKT_MAT, KOD_YEAR, KOD_MONTH, "
                                  "KOL, PRICE, SUMMA, KOD_RAZDEL, STATUS) "
                                  "SELECT NEXT VALUE FOR GEN_NAKOP_RAB_ID, ?, R.KOD, R.KOD_AKT_MAT, M.KOD_YEAR, "
                                  "M.KOD_MONTH, 0, R.PRICE, 0, R.KOD_RAZDEL, 0 FROM AKT_RAB R, AKT_MONTH M "
                                  "WHERE R.KOD_AKT_SMETA = ? AND M.KOD = ? ORDER BY R.KOD"),
                   {int32_t(kod), int32_t(smeta), int32_t(aktMonth)});
    // Runs after the work-line copy because it joins the NAKOP_RAB rows just inserted. Each
    // resource of each line gets one zeroed row. If the month key matches no AKT_MONTH row, none
    // of the three inserts adds anything, yet the key is still returned.
    m_work.execute(QStringLiteral("INSERT INTO NAKOP_RES (KOD, KOD_NAKOP_RAB, KOD_AKT_RES, KOD_AKT_MAT, RASHOD, PRICE, "
                                  "SUMMA, STATUS_COUNT) SELECT NEXT VALUE FOR GEN_NAKOP_RES_ID, N.KOD, S.KOD, "
                                  "S.KOD_AKT_MAT, 0, S.PRICE, 0, 0 FROM NAKOP_RAB N JOIN AKT_RES S ON "
                                  "S.KOD_AKT_RAB = N.KOD_AKT_RAB WHERE N.KOD_AKT = ? ORDER BY N.KOD, S.KOD"),
                   {int32_t(kod)});
    m_work.commit();
    return kod;
}

void MonthRows::volume(int akt, int rab, double kol)
{
    // STATUS 1 marks the line as entered. Rows of other acts for the same line stay as they were.
    m_work.execute(QStringLiteral("UPDATE NAKOP_RAB SET KOL = ?, STATUS = 1 WHERE KOD_AKT = ? AND KOD_AKT_RAB = ?"),
                   {dec(kol, 6), int32_t(akt), int32_t(rab)});
    m_work.commit();
}
