/*
 * Creates an act row for one estimate and month and seeds its accumulation rows, or deletes an
 * act's accumulation. Every SQL statement is prepared once in the constructor and reused on each
 * call. The writer keeps references to the connection and the calendar, so both must outlive it.
 * CreateAktNakop inserts the AKT row and then calls AppendNakop, whose NAKOP_RES insert reads the
 * NAKOP_RAB rows just made, so the two inserts must run in that order. Nothing here commits.
 */
#include "acts/AktNakopWriter.h"

#include "acts/AktCalendar.h"

AktNakopWriter::AktNakopWriter(db::Connection &work, const AktCalendar &calendar)
    : m_work(work), m_calendar(calendar),
      m_insertAkt(work.prepare(QStringLiteral("INSERT INTO AKT (KOD, NUM, NAME, KOD_AKT_YEAR, KOD_AKT_MONTH, KOD_AKT_SMETA) "
                                              "VALUES (?, ?, ?, ?, ?, ?)"))),
      m_insertRab(work.prepare(QStringLiteral(
          "INSERT INTO NAKOP_RAB (KOD, KOD_AKT, KOD_AKT_RAB, KOD_AKT_MAT, KOD_YEAR, KOD_MONTH, KOL, PRICE, SUMMA, "
          "KOD_RAZDEL) SELECT NEXT VALUE FOR GEN_NAKOP_RAB_ID, ?, R.KOD, R.KOD_AKT_MAT, ?, ?, 0, R.PRICE, 0, "
          "R.KOD_RAZDEL FROM AKT_RAB R WHERE R.KOD_AKT_SMETA = ? ORDER BY R.NUM, R.KOD"))),
      // Reached from the act's own new lines: the lines of earlier months are never read.
      m_insertRes(work.prepare(QStringLiteral(
          "INSERT INTO NAKOP_RES (KOD, KOD_NAKOP_RAB, KOD_AKT_RES, KOD_AKT_MAT, RASHOD, PRICE, SUMMA) "
          "SELECT NEXT VALUE FOR GEN_NAKOP_RES_ID, N.KOD, S.KOD, S.KOD_AKT_MAT, 0, S.PRICE, 0 "
          "FROM NAKOP_RAB N JOIN AKT_RAB R ON R.KOD = N.KOD_AKT_RAB + 0 JOIN AKT_RES S ON S.KOD_AKT_RAB = R.KOD + 0 "
          "WHERE N.KOD_AKT = ? ORDER BY R.NUM, R.KOD, S.KOD"))),
      // A join from the act's lines; a subquery per resource row would read every month's resources.
      m_deleteRes(work.prepare(QStringLiteral("MERGE INTO NAKOP_RES S USING (SELECT KOD FROM NAKOP_RAB WHERE KOD_AKT = ?) N "
                                              "ON S.KOD_NAKOP_RAB = N.KOD + 0 WHEN MATCHED THEN DELETE"))),
      m_deleteRab(work.prepare(QStringLiteral("DELETE FROM NAKOP_RAB WHERE KOD_AKT = ?"))),
      m_deleteMat(work.prepare(QStringLiteral("DELETE FROM NAKOP_MAT WHERE KOD_AKT = ?"))),
      m_deleteItog(work.prepare(QStringLiteral("DELETE FROM ITOG_NAKOP WHERE KOD_AKT = ?")))
{
}

int AktNakopWriter::CreateAktNakop(const QString &num, const QString &name, int kodSmeta, int kodMonth, int yearCode,
                                   int monthCode)
{
    // The key is drawn from GEN_AKT_ID before the insert, so it can be passed to AppendNakop and
    // returned.
    const auto kodAkt = int32_t(m_work.nextId(QStringLiteral("GEN_AKT_ID")));
    // A name of "Смета 1" becomes "Смета 1 - " followed by the calendar's month name, a space and
    // the year name. The result is cut to 250 characters when it is stored.
    const QString aktName = name + QStringLiteral(" - ") + m_calendar.monthName(monthCode) + u' ' +
                            m_calendar.yearName(yearCode);
    // KOD_AKT_YEAR receives the year code, but KOD_AKT_MONTH receives the AKT_MONTH row key
    // kodMonth, not the calendar month code.
    m_insertAkt.execute({kodAkt, num, aktName.left(250), int32_t(yearCode), int32_t(kodMonth), int32_t(kodSmeta)});
    AppendNakop(kodSmeta, kodAkt, monthCode, yearCode);
    return kodAkt;
}

void AktNakopWriter::AppendNakop(int kodSmeta, int kodAkt, int monthCode, int yearCode)
{
    // RASHOD is KOL times NORMAR and KOL starts at 0, so both RASHOD and SUMMA start at 0.
    m_insertRab.execute({int32_t(kodAkt), int32_t(yearCode), int32_t(monthCode), int32_t(kodSmeta)});
    // This must follow the NAKOP_RAB insert, since it selects the act's NAKOP_RAB rows to attach
    // each line's resources.
    m_insertRes.execute({int32_t(kodAkt)});
}

void AktNakopWriter::DeleteNakop(int kodAkt)
{
    // The same one-value key list serves all four delete statements.
    const std::vector<db::Value> key{int32_t(kodAkt)};
    // Resources go first because the merge finds them through the act's NAKOP_RAB rows; deleting
    // those rows first would leave it nothing to match.
    m_deleteRes.execute(key);
    m_deleteRab.execute(key);
    m_deleteMat.execute(key);
    m_deleteItog.execute(key);
}
