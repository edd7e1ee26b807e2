#include "acts/AktFigureReader.h"

#include "calc/NakopValues.h"
#include "calc/TypesPTO.h"
#include "common/db/Connection.h"

#include <set>
#include <utility>

using nakop::key;
using nakop::money;
using nakop::number;
using nakop::text;

namespace {

// The totals rows that count: the first of each section and type, as the totals readers
// take them; a row without a section or of an unknown type is left out.
class FirstRows
{
public:
    bool take(const db::Cursor &c, int razdelColumn)
    {
        if (c.isNull(razdelColumn))
            return false;
        const int tip = key(c, razdelColumn + 1);
        return tip >= 1 && tip <= ItogTipCount && m_seen.insert({key(c, razdelColumn), tip}).second;
    }
    void clear() { m_seen.clear(); }

private:
    std::set<std::pair<int, int>> m_seen;
};

} // namespace

AktFigureReader::AktFigureReader(db::Connection &work)
    : m_estimate(work.prepare(QStringLiteral("SELECT KOD_RAZDEL, TIP_ITOG, SUMMA FROM ITOG_AKT_SMETA "
                                             "WHERE KOD_AKT_SMETA = ? ORDER BY KOD"))),
      // "A.KOD + 0" keeps the join running from the estimate's acts to their totals,
      // never from the totals of every act of the project.
      m_akts(work.prepare(QStringLiteral("SELECT A.KOD, I.KOD_RAZDEL, I.TIP_ITOG, I.SUMMA FROM AKT A "
                                         "JOIN ITOG_NAKOP I ON I.KOD_AKT = A.KOD + 0 "
                                         "WHERE A.KOD_AKT_SMETA = ? AND A.KOD_AKT_MONTH <= ? ORDER BY A.KOD, I.KOD"))),
      m_lastAkt(work.prepare(
          QStringLiteral("SELECT MAX(KOD) FROM AKT WHERE KOD_AKT_SMETA = ? AND KOD_AKT_MONTH <= ?"))),
      m_razdels(work.prepare(QStringLiteral("SELECT KOD, NUM_KOD, NAME, ED_ISM, KOL FROM AKT_RAZDEL "
                                            "WHERE KOD_AKT_SMETA = ? ORDER BY KOD"))),
      m_smetas(work.prepare(
          QStringLiteral("SELECT KOD, NAME FROM AKT_SMETA WHERE KOD_AKT_OBEKT = ? ORDER BY NUM, KOD")))
{
}

AktSectionFigures AktFigureReader::figures(int kodAktSmeta, int kodAktMonth)
{
    AktSectionFigures result;
    QHash<int, AktFigures> &sections = result.m_sections;
    {
        FirstRows rows;
        db::Cursor c = m_estimate.open({int32_t(kodAktSmeta)});
        while (c.next())
            if (rows.take(c, 0))
                sections[key(c, 0)].estimate += money(c, 2);
    }

    // The month's figures are the latest act's, even when that act has no totals rows yet.
    int lastAkt = 0;
    {
        db::Cursor c = m_lastAkt.open({int32_t(kodAktSmeta), int32_t(kodAktMonth)});
        if (c.next())
            lastAkt = key(c, 0);
    }

    FirstRows rows;
    int akt = 0;
    db::Cursor c = m_akts.open({int32_t(kodAktSmeta), int32_t(kodAktMonth)});
    while (c.next()) {
        if (key(c, 0) != akt) {
            akt = key(c, 0);
            rows.clear();
        }
        if (!rows.take(c, 1))
            continue;
        AktFigures &f = sections[key(c, 1)];
        const Money summa = money(c, 3);
        f.toDate += summa;
        if (akt == lastAkt)
            f.month += summa;
    }
    return result;
}

std::vector<AktRazdelRow> AktFigureReader::razdels(int kodAktSmeta)
{
    std::vector<AktRazdelRow> result;
    db::Cursor c = m_razdels.open({int32_t(kodAktSmeta)});
    while (c.next())
        result.push_back({key(c, 0), text(c, 1), text(c, 2), text(c, 3), number(c, 4)});
    return result;
}

std::vector<AktNamedRow> AktFigureReader::smetas(int kodObekt)
{
    std::vector<AktNamedRow> result;
    db::Cursor c = m_smetas.open({int32_t(kodObekt)});
    while (c.next())
        result.push_back({key(c, 0), text(c, 1)});
    return result;
}
