/*
 * Keeps the act's material list in NAKOP_MAT. RebuildNakopMat deletes the act's rows and folds its
 * lines through NakopMatList: a line whose class is itself a cost adds under its basis code, and a
 * work line adds each of its resources. The list is then inserted in one pass. A price edit sets
 * the row's mark to 1, and CarryNakopMatPrices copies each marked price into the act's NAKOP_RES
 * rows and clears the mark. The month queries add up KOL and PRICE × KOL over the acts up to a
 * month.
 */
#include "calc/NakopMat.h"

#include "calc/CountFun.h"
#include "calc/MonthError.h"
#include "calc/NakopRes.h"
#include "calc/NakopValues.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"

using namespace nakop;

namespace {

// These are the classes whose line enters the list as a cost in itself, not through resources.
bool isLineCost(int c)
{
    switch (c) {
    case classMash:
    case classMat:
    case classObo:
    case classPer:
    case classMetal:
    case classKabel:
    case classImport:
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<NakopMatRow> ReadNakopMat(db::Connection &work, int kodAkt)
{
    std::vector<NakopMatRow> rows;
    db::Cursor c = work.query(
        QStringLiteral("SELECT N.KOD, N.KOD_AKT, N.KOD_MONTH, N.KOD_AKT_RES, N.KOD_AKT_MAT, N.RAZDEL, N.KODR, N.KODM, "
                       "N.KODV, N.KOL, N.PRICE, N.STATUS, N.STATUS_COUNT, M.KOD, M.NAME, M.KODI "
                       "FROM NAKOP_MAT N LEFT JOIN AKT_MAT M ON M.KOD = N.KOD_AKT_MAT "
                       "WHERE N.KOD_AKT = ? ORDER BY N.RAZDEL, N.KODR, N.KOD"),
        {int32_t(kodAkt)});
    while (c.next()) {
        NakopMatRow r;
        r.KOD = key(c, 0);
        r.KOD_AKT = key(c, 1);
        r.KOD_MONTH = key(c, 2);
        r.KOD_AKT_RES = key(c, 3);
        r.KOD_AKT_MAT = key(c, 4);
        r.RAZDEL = key(c, 5);
        r.KODR = text(c, 6);
        r.KODM = text(c, 7);
        r.KODV = text(c, 8);
        r.KOL = number(c, 9);
        r.PRICE = money(c, 10);
        r.STATUS = key(c, 11);
        r.STATUS_COUNT = key(c, 12);
        // Only a row with a material key looks at the join. A NULL M.KOD means the AKT_MAT row is
        // gone and gives "-"; a row with key 0 keeps an empty Name and KodI.
        if (r.KOD_AKT_MAT != 0) {
            const bool found = !c.isNull(13);
            r.Name = found ? text(c, 14) : QStringLiteral("-");
            r.KodI = found ? text(c, 15) : QStringLiteral("-");
        }
        // Summa is worked out on reading and not taken from the table.
        r.Summa = r.PRICE * r.KOL;
        rows.push_back(std::move(r));
    }
    return rows;
}

void NakopMatList::Resurs_Material(int kodAKT, int kodMONTH, int kodAktRes, int KodAktMat, int Razdel,
                                   const QString &kodR, const QString &KodM, double Rashod, Money Price,
                                   const QString &kodV)
{
    // An empty kodR looks in the KodM index under KodM; otherwise the kodR index is searched under
    // kodR.
    const QHash<QString, size_t> &index = kodR.isEmpty() ? m_byKodm : m_byKodr;
    const auto found = index.constFind(kodR.isEmpty() ? KodM : kodR);
    // A repeated code only adds its quantity and rounds again. For example, 1.5 then 2.25 gives
    // RoundKol(3.75). The first row's price, section, keys and KODV stay as they were.
    if (found != index.constEnd()) {
        NakopMatRow &row = m_rows[*found];
        row.KOL = RoundKol(row.KOL + Rashod);
        return;
    }
    NakopMatRow row;
    row.KOD_AKT_RES = kodAktRes;
    row.KOD_AKT_MAT = KodAktMat;
    row.KOD_AKT = kodAKT;
    row.KOD_MONTH = kodMONTH;
    row.RAZDEL = Razdel;
    row.KODR = kodR;
    row.KODM = KodM;
    row.KOL = RoundKol(Rashod);
    row.PRICE = Price;
    row.KODV = kodV;
    m_rows.push_back(row);
    // A later quantity finds the first row made for its code.
    if (!kodR.isEmpty() && !m_byKodr.contains(kodR))
        m_byKodr.insert(kodR, m_rows.size() - 1);
    // Every new row is also indexed by its KodM, even when it has a kodR. A later call with an
    // empty kodR and the same KodM therefore adds into that resource row.
    if (!m_byKodm.contains(KodM))
        m_byKodm.insert(KodM, m_rows.size() - 1);
}

void NakopMatList::insertInto(db::Connection &work) const
{
    // STATUS_COUNT is written as 0 and STATUS is not written, so a rebuilt row starts with both
    // marks in the table's default state.
    db::Statement insert = work.prepare(
        QStringLiteral("INSERT INTO NAKOP_MAT (KOD, KOD_AKT_RES, KOD_AKT_MAT, KOD_AKT, KOD_MONTH, RAZDEL, KODR, KODM, "
                       "KOL, PRICE, KODV, STATUS_COUNT) VALUES (NEXT VALUE FOR GEN_NAKOP_MAT_ID, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, 0)"));
    for (const NakopMatRow &r : m_rows)
        insert.execute({int32_t(r.KOD_AKT_RES), int32_t(r.KOD_AKT_MAT), int32_t(r.KOD_AKT), int32_t(r.KOD_MONTH),
                        int32_t(r.RAZDEL), r.KODR, r.KODM, kol(r.KOL), amount(r.PRICE), r.KODV});
}

int RebuildNakopMat(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    // Reads resources but not the text names, which the rebuild does not use.
    const std::vector<NakopRabRow> lines = ReadNakopRows(work, kodAkt, {true, false});
    // The delete runs before any insert and opens no transaction of its own.
    work.execute(QStringLiteral("DELETE FROM NAKOP_MAT WHERE KOD_AKT = ?"), {int32_t(kodAkt)});
    NakopMatList list;
    ProgressScope progress(ui, int(lines.size()));
    for (const NakopRabRow &line : lines) {
        const QString num = QString::number(line.NumSmeta);
        const int c = KodVToClass(line.KodV, num);
        if (isLineCost(c)) {
            // A cost line passes resource key 0, its class as RAZDEL and an empty kodR, so its row
            // is keyed by its basis code KodE.
            list.Resurs_Material(line.KOD_AKT, line.KOD_MONTH, 0, line.KOD_AKT_MAT, c, QString(), line.KodE, line.KOL,
                                 line.PRICE, line.KodV);
        } else if (c == classRabota) {
            // Each resource gets its own class as RAZDEL, worked out with the line's number.
            for (const NakopResRow &res : line.resources)
                list.Resurs_Material(line.KOD_AKT, line.KOD_MONTH, res.KOD_AKT_RES, res.KOD_AKT_MAT,
                                     KodVToClass(res.KodV, num), res.KodR, res.KodM, res.RASHOD, res.PRICE, res.KodV);
        }
        progress.step();
    }
    list.insertInto(work);
    return int(list.rows().size());
}

int SetNakopMatCount(db::Connection &work, int kodAkt, const QString &kodr, int value)
{
    // The material rows are marked first, then the act's resources with the same code.
    work.execute(QStringLiteral("UPDATE NAKOP_MAT SET STATUS_COUNT = ? WHERE KOD_AKT = ? AND KODR = ?"),
                 {int32_t(value), int32_t(kodAkt), kodr});
    const int changed = SetSTATUS_COUNT(work, kodAkt, kodr, value);
    // No resource changed is not an error in itself. The throw comes only if NAKOP_MAT holds no
    // row with the code either.
    if (changed == 0) {
        db::Cursor c = work.query(QStringLiteral("SELECT COUNT(*) FROM NAKOP_MAT WHERE KOD_AKT = ? AND KODR = ?"),
                                  {int32_t(kodAkt), kodr});
        if (!c.next() || c.toInt(0) == 0)
            throw MonthError::resourceNotFound(kodr);
    }
    return changed;
}

void SetNakopMatPrice(db::Connection &work, int kodNakopMat, Money price)
{
    // STATUS 1 marks the price for CarryNakopMatPrices.
    work.execute(QStringLiteral("UPDATE NAKOP_MAT SET PRICE = ?, STATUS = 1 WHERE KOD = ?"),
                 {amount(price), int32_t(kodNakopMat)});
}

int CarryNakopMatPrices(db::Connection &work, int kodAkt, UserInteraction &ui)
{
    const std::vector<NakopMatRow> materials = ReadNakopMat(work, kodAkt);
    ProgressScope progress(ui, int(materials.size()));
    int carried = 0;
    for (const NakopMatRow &m : materials) {
        // Only marked rows are carried. Each carry rereads all the act's lines in SetNakopResPrice
        // before the mark is reset to 0.
        if (m.STATUS == 1) {
            SetNakopResPrice(work, kodAkt, m.KODR, m.PRICE, ui);
            work.execute(QStringLiteral("UPDATE NAKOP_MAT SET STATUS = 0 WHERE KOD = ?"), {int32_t(m.KOD)});
            ++carried;
        }
        progress.step();
    }
    return carried;
}

namespace {

// The act's material rows of the months up to the given one, in the project's month order.
const char *const kToMonth = "FROM NAKOP_MAT WHERE KOD_AKT_MAT = ? AND KOD_AKT IN "
                             "(SELECT KOD FROM AKT WHERE KOD_AKT_MONTH <= ?)";

} // namespace

void MatToMonth::add(double rowKol, Money rowPrice)
{
    // `value` collects PRICE × KOL of each row, and `kol` the plain quantities.
    value += rowPrice * rowKol;
    kol += rowKol;
}

Money MatToMonth::averagePrice() const
{
    // For example, 2 at 10 and 3 at 20 give value 80 and kol 5, so the average price is 16. A zero
    // quantity gives a zero Money instead of a division.
    return kol == 0 ? Money() : Money::fromDouble(value.toDouble() / kol);
}

namespace {

MatToMonth matToMonth(db::Connection &work, int kodAktMat, int kodAktMonth)
{
    MatToMonth sums;
    // Takes the acts whose month key is at most the given one.
    db::Cursor c = work.query(QStringLiteral("SELECT KOL, PRICE ") + QLatin1String(kToMonth),
                              {int32_t(kodAktMat), int32_t(kodAktMonth)});
    while (c.next())
        sums.add(number(c, 0), money(c, 1));
    return sums;
}

} // namespace

double GetMatKolToMonth(db::Connection &work, int kodAktMat, int kodAktMonth)
{
    // Each of these two calls runs the query on its own, so asking for both the quantity and the
    // price reads the rows twice.
    return matToMonth(work, kodAktMat, kodAktMonth).kol;
}

Money GetMatPriceToMonth(db::Connection &work, int kodAktMat, int kodAktMonth)
{
    return matToMonth(work, kodAktMat, kodAktMonth).averagePrice();
}

QHash<int, MatToMonth> GetMatToMonthOfAkt(db::Connection &work, int kodAkt, int kodAktMonth)
{
    // A material (AKT_MAT) belongs to one estimate, so only the acts of the act's estimate hold it.
    QHash<int, MatToMonth> sums;
    // One query covers every act of the estimate up to the month. Rows without a material key are
    // left out.
    db::Cursor c = work.query(
        QStringLiteral("SELECT N.KOD_AKT_MAT, N.KOL, N.PRICE FROM AKT A JOIN NAKOP_MAT N ON N.KOD_AKT = A.KOD + 0 "
                       "WHERE A.KOD_AKT_SMETA = (SELECT KOD_AKT_SMETA FROM AKT WHERE KOD = ?) "
                       "AND A.KOD_AKT_MONTH <= ? AND N.KOD_AKT_MAT IS NOT NULL"),
        {int32_t(kodAkt), int32_t(kodAktMonth)});
    while (c.next())
        sums[key(c, 0)].add(number(c, 1), money(c, 2));
    return sums;
}
