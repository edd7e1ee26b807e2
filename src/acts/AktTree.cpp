/*
 * Builds flat node lists for two trees of the acts project. One tree runs objects, estimates,
 * years, months, acts; the other runs objects, estimates, acts, with each act's month column and
 * total. NodeList numbers nodes from 1 in insertion order and links each to its parent's id, 0 at
 * the top. forEachSmeta adds object and estimate nodes and hands each estimate's node id to a
 * callback that adds the deeper levels.
 */
#include "acts/AktTree.h"

#include "acts/AktCalendar.h"
#include "acts/AktMonths.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <map>

namespace {

class NodeList
{
public:
    int add(int parent, const QString &num, const QString &name, int level, int kod)
    {
        // The id is the position plus 1, so node id i is nodes[i - 1]. New nodes start with
        // monthColumn -1 and an empty amount.
        const int id = int(nodes.size()) + 1;
        nodes.push_back({id, parent, num, name, level, kod, -1, Money()});
        return id;
    }
    std::vector<AktTreeNode> nodes;
};

struct ObektRow
{
    int KOD;
    QString NUM, NAME;
};

std::vector<ObektRow> obekts(db::Connection &work)
{
    std::vector<ObektRow> rows;
    db::Cursor c = work.query(QStringLiteral("SELECT KOD, NUM, NAME FROM AKT_OBEKT ORDER BY NUM, KOD"));
    while (c.next())
        rows.push_back({c.toInt(0), c.toString(1), c.toString(2)});
    return rows;
}

// Walks the objects and under each its estimates, both in NUM order.
template <typename OnSmeta>
void forEachSmeta(db::Connection &work, NodeList &tree, OnSmeta onSmeta)
{
    // Estimates are read once and scanned again for every object; an estimate whose object is not
    // in AKT_OBEKT is never visited.
    const std::vector<AktSmetaRow> smetas = AktMonths::smetas(work);
    for (const ObektRow &obekt : obekts(work)) {
        const int obektId = tree.add(0, obekt.NUM, obekt.NAME, 1, obekt.KOD);
        for (const AktSmetaRow &smeta : smetas)
            if (smeta.KOD_AKT_OBEKT == obekt.KOD)
                onSmeta(smeta, tree.add(obektId, smeta.NUM, smeta.NAME, 2, smeta.KOD));
    }
}

} // namespace

namespace AktTree {

std::vector<AktTreeNode> ReadObektTree(db::Connection &work, const AktCalendar &calendar)
{
    // Each pair holds the AKT_YEAR row key and its year code.
    std::vector<std::pair<int, int>> years; // AKT_YEAR key, year code
    db::Cursor yearRows = work.query(QStringLiteral("SELECT KOD, KOD_YEAR FROM AKT_YEAR ORDER BY KOD"));
    while (yearRows.next())
        years.emplace_back(yearRows.toInt(0), yearRows.toInt(1));
    yearRows.close();
    const std::vector<AktMonthRow> months = AktMonths::list(work);
    db::Statement akts = work.prepare(QStringLiteral("SELECT KOD, NUM, NAME, KOD_AKT_YEAR, KOD_AKT_MONTH FROM AKT "
                                                     "WHERE KOD_AKT_SMETA = ? ORDER BY NUM, KOD"));
    NodeList tree;
    forEachSmeta(work, tree, [&](const AktSmetaRow &smeta, int smetaId) {
        struct Akt
        {
            int KOD, yearCode, kodMonth;
            QString NUM, NAME;
        };
        std::vector<Akt> smetaAkts;
        db::Cursor c = akts.open({int32_t(smeta.KOD)});
        while (c.next())
            smetaAkts.push_back({c.toInt(0), c.isNull(3) ? 0 : c.toInt(3), c.isNull(4) ? 0 : c.toInt(4),
                                 c.toString(1), c.toString(2)});
        // An estimate without acts gets no year or month nodes.
        if (smetaAkts.empty())
            return;
        // Under an estimate with acts, every year and each of its months gets a node, even when no
        // act falls in it.
        for (const auto &[kodYear, yearCode] : years) {
            const int yearId =
                tree.add(smetaId, QString::number(yearCode), calendar.yearName(yearCode), 3, kodYear);
            for (const AktMonthRow &month : months) {
                // KOD_YEAR of a month is compared with the year code, not with the AKT_YEAR key.
                if (month.KOD_YEAR != yearCode)
                    continue;
                const int monthId = tree.add(yearId, QString::number(month.KOD_MONTH),
                                             calendar.monthName(month.KOD_MONTH), 4, month.KOD);
                // An act is matched by KOD_AKT_YEAR against the year code and KOD_AKT_MONTH
                // against the month row key. An act with a NULL year or month, read as 0, gets no
                // node here.
                for (const Akt &akt : smetaAkts)
                    if (akt.yearCode == yearCode && akt.kodMonth == month.KOD)
                        tree.add(monthId, akt.NUM, akt.NAME, 5, akt.KOD);
            }
        }
    });
    return std::move(tree.nodes);
}

AktViewRows ReadAktView(db::Connection &work, const AktCalendar &calendar)
{
    AktViewRows view;
    // Maps an AKT_MONTH key to its zero-based column in view order.
    std::map<int, int> columnOfMonth;
    for (const AktMonthRow &month : AktMonths::inViewOrder(work)) {
        columnOfMonth[month.KOD] = int(view.months.size());
        // The field name counts from 1 while the column counts from 0; the third month gets column
        // 2 and "MONTH_3".
        view.months.push_back({month.KOD, QStringLiteral("MONTH_%1").arg(view.months.size() + 1),
                               calendar.monthName(month.KOD_MONTH)});
    }
    // The subquery totals the act's ITOG_NAKOP rows with KOD_RAZDEL -1 and TIP_ITOG from 1 to 5.
    // With no such rows it is NULL, and the amount stays empty.
    db::Statement akts = work.prepare(
        QStringLiteral("SELECT A.KOD, A.NUM, A.NAME, A.KOD_AKT_MONTH, (SELECT SUM(I.SUMMA) FROM ITOG_NAKOP I "
                       "WHERE I.KOD_AKT = A.KOD AND I.KOD_RAZDEL = -1 AND I.TIP_ITOG BETWEEN 1 AND 5) "
                       "FROM AKT A WHERE A.KOD_AKT_SMETA = ? ORDER BY A.NUM, A.KOD"));
    NodeList tree;
    forEachSmeta(work, tree, [&](const AktSmetaRow &smeta, int smetaId) {
        db::Cursor c = akts.open({int32_t(smeta.KOD)});
        while (c.next()) {
            tree.add(smetaId, c.toString(1), c.toString(2), 3, c.toInt(0));
            // The reference is taken right after add and used before the next push, which could
            // move the vector's storage.
            AktTreeNode &act = tree.nodes.back();
            // A NULL month is looked up as 0. An act whose month is not among the view's columns
            // keeps column -1.
            const auto column = columnOfMonth.find(c.isNull(3) ? 0 : c.toInt(3));
            act.monthColumn = column == columnOfMonth.end() ? -1 : column->second;
            act.amount = c.isNull(4) ? Money() : Money::fromDecimal(c.toDecimal(4));
        }
    });
    view.nodes = std::move(tree.nodes);
    return view;
}

} // namespace AktTree
