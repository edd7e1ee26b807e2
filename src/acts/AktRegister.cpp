/*
 * Reads and writes rows of the acts register AKT_STROYKA in the estimate store, and fills a row's
 * customer and contractor from a contract in another connection. No function here commits; callers
 * do. list and find share one column list, and rowOf turns the nullable keys into 0.
 */
#include "acts/AktRegister.h"

#include "acts/registers/RegisterError.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

namespace AktRegister {

void add(db::Connection &smeta, AktStroykaRow &row)
{
    // Only a row with KOD 0 draws a key; a row whose key was already drawn, as BeginAktFile does,
    // keeps it.
    if (row.KOD == 0)
        row.KOD = int(smeta.nextId(QStringLiteral("GEN_AKT_STROYKA_ID")));
    smeta.execute(QStringLiteral("INSERT INTO AKT_STROYKA (KOD, NUM, NAME, KOD_STROYKA, BASE_FILE, KOD_DOGOVOR, "
                                 "KOD_ORGAN_ZAK, KOD_ORGAN_GEN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {row.KOD, row.NUM, row.NAME, row.KOD_STROYKA, row.BASE_FILE, row.KOD_DOGOVOR, row.KOD_ORGAN_ZAK,
                   row.KOD_ORGAN_GEN});
}

void takeOrgansFromDogovor(db::Connection &spuser, AktStroykaRow &row)
{
    db::Cursor c = spuser.query(QStringLiteral("SELECT KOD_ORGAN_ZAKAZ, KOD_ORGAN_PODR FROM DOGOVOR WHERE KOD = ?"),
                                {row.KOD_DOGOVOR});
    // When the contract is missing, both organ keys become 0 instead of keeping their old values.
    const bool found = c.next();
    row.KOD_ORGAN_ZAK = found ? c.toInt(0) : 0;
    row.KOD_ORGAN_GEN = found ? c.toInt(1) : 0;
}

int moveFile(db::Connection &smeta, const QString &from, const QString &to, int except)
{
    // The count comes first, and the update runs only when it is above 0; the row `except` is
    // never counted or changed.
    db::Cursor c = smeta.query(QStringLiteral("SELECT COUNT(*) FROM AKT_STROYKA WHERE BASE_FILE = ? AND KOD <> ?"),
                               {from, except});
    // COUNT(*) always yields one row, so the result of next is not checked.
    c.next();
    const int count = c.toInt(0);
    c.close();
    if (count > 0)
        smeta.execute(QStringLiteral("UPDATE AKT_STROYKA SET BASE_FILE = ? WHERE BASE_FILE = ? AND KOD <> ?"),
                      {to, from, except});
    return count;
}

namespace {

const QString SelectRows = QStringLiteral("SELECT KOD, NUM, NAME, KOD_STROYKA, BASE_FILE, KOD_DOGOVOR, KOD_ORGAN_ZAK, "
                                          "KOD_ORGAN_GEN FROM AKT_STROYKA");

AktStroykaRow rowOf(const db::Cursor &c)
{
    // Nullable foreign keys become 0; KOD in column 0 is read directly.
    const auto key = [&c](int i) { return c.isNull(i) ? 0 : c.toInt(i); };
    return {c.toInt(0), c.toString(1), c.toString(2), key(3), c.toString(4), key(5), key(6), key(7)};
}

} // namespace

std::vector<AktStroykaRow> list(db::Connection &smeta)
{
    std::vector<AktStroykaRow> rows;
    db::Cursor c = smeta.query(SelectRows + QStringLiteral(" ORDER BY KOD"));
    while (c.next())
        rows.push_back(rowOf(c));
    return rows;
}

AktStroykaRow find(db::Connection &smeta, const QString &kod)
{
    // Text that is not an integer, such as "12a", throws the same not-found error as a key with no
    // row.
    bool number = false;
    const int key = kod.toInt(&number);
    if (number) {
        db::Cursor c = smeta.query(SelectRows + QStringLiteral(" WHERE KOD = ?"), {int32_t(key)});
        if (c.next())
            return rowOf(c);
    }
    throw RegisterError::aktStroykaNotFound(kod);
}

} // namespace AktRegister
