#pragma once

#include <QString>
#include <vector>

namespace db {
class Connection;
}

// A row of the acts register AKT_STROYKA of the estimate store.
struct AktStroykaRow
{
    int KOD = 0;
    QString NUM, NAME;
    int KOD_STROYKA = 0; // 0 for a registered ready-made file
    QString BASE_FILE;
    int KOD_DOGOVOR = 0, KOD_ORGAN_ZAK = 0, KOD_ORGAN_GEN = 0;
};

// The acts register. Writers leave the commit to the caller.
namespace AktRegister {

// Adds the row; a row without a key first draws one from GEN_AKT_STROYKA_ID into row.KOD.
void add(db::Connection &smeta, AktStroykaRow &row);
// The customer and contractor of the row's contract (DOGOVOR in SPUSER.FDB); 0 when it is not found.
void takeOrgansFromDogovor(db::Connection &spuser, AktStroykaRow &row);
// Points the rows that name the file `from` (other than the row `except`) at `to`; how many.
int moveFile(db::Connection &smeta, const QString &from, const QString &to, int except);
std::vector<AktStroykaRow> list(db::Connection &smeta);
// The row of a key written as text; RegisterError "Стройка (акт) с кодом K не найдена" when
// the text is no key or names no row.
AktStroykaRow find(db::Connection &smeta, const QString &kod);

} // namespace AktRegister
