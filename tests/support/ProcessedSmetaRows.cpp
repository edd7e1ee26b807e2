/*
 * Writes estimate rows through statements prepared once in the constructor and reused for each
 * row. Line and resource keys each come from one GEN_ID call on their generator, so every call
 * advances it by one; project keys are the caller's own. Sums are worked out in cents before
 * writing.
 */
#include "ProcessedSmetaRows.h"

#include <cmath>

namespace {

// Empty strings go in as SQL null, not as empty text.
db::Value textOrNull(const QString &text)
{
    return text.isEmpty() ? db::Value(db::Null{}) : db::Value(text);
}

int64_t nextKey(db::Statement &keys)
{
    db::Cursor c = keys.open();
    c.next();
    return c.toInt64(0);
}

} // namespace

ProcessedSmetaRows::ProcessedSmetaRows(db::Connection &smeta)
    : m_smeta(smeta),
      m_line(smeta.prepare(QStringLiteral("INSERT INTO SM_SMETA (KOD, KOD_SMETA, KOD_RAZDEL, NUM, KODE, KODI, KOL, PRICE, "
                                          "SUMMA, TIPBOOK, NAME, TIP, KODV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
      m_resource(smeta.prepare(QStringLiteral("INSERT INTO SM_RES (KOD, KOD_SM_SMETA, NUM, KODR, KODM, KODI, NORMAR, "
                                              "RASHOD, PRICE, SUMMA, NAME, KODV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
      m_lineKeys(smeta.prepare(QStringLiteral("SELECT GEN_ID(GEN_SM_SMETA_ID, 1) FROM RDB$DATABASE"))),
      m_resourceKeys(smeta.prepare(QStringLiteral("SELECT GEN_ID(GEN_SM_RES_ID, 1) FROM RDB$DATABASE")))
{
}

int ProcessedSmetaRows::stroyka(int kod, const QString &num, const QString &name)
{
    m_smeta.execute(QStringLiteral("INSERT INTO STROYKA (KOD, NUM, NAME) VALUES (?, ?, ?)"), {kod, num, name});
    return kod;
}

int ProcessedSmetaRows::line(int kodSmeta, const Line &l)
{
    const auto kod = int32_t(nextKey(m_lineKeys));
    // The sum in cents, rounded half away from zero: 2.5 of a 1999-cent price is 4997.5, written
    // as 4998, that is 49.98.
    const int64_t summa = std::llround(l.kol * double(l.priceCents));
    // TIPBOOK is "1" only when the line has a tip.
    m_line.execute({kod, kodSmeta, l.kodRazdel, l.num, textOrNull(l.kode), textOrNull(l.kodi), l.kol,
                    db::Decimal{l.priceCents, 2}, db::Decimal{summa, 2}, textOrNull(l.tip.isEmpty() ? QString() : "1"),
                    db::TextBlob{l.name}, textOrNull(l.tip), textOrNull(l.kodv)});
    return kod;
}

void ProcessedSmetaRows::resource(int kodSmSmeta, int num, const Resource &r)
{
    // The same rounding as for a line, over the consumption instead of the quantity.
    const int64_t summa = std::llround(r.rashod * double(r.priceCents));
    m_resource.execute({nextKey(m_resourceKeys), kodSmSmeta, num, textOrNull(r.kodr), textOrNull(r.kodm),
                        textOrNull(r.kodi), r.normar, r.rashod, db::Decimal{r.priceCents, 2}, db::Decimal{summa, 2},
                        db::TextBlob{r.name}, textOrNull(r.kodv)});
}
