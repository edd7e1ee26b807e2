/*
 * Writes organisations to ORGAN and checks that an organisation key exists. kOrganFields is the
 * one list of ORGAN text columns. OrganFields hands it to the editor, and AddOrgan builds its
 * INSERT from it, so adding an entry there adds the column to both. AddOrgan checks the widths,
 * opens a transaction, takes a key from GEN_ORGAN_ID, inserts, then commits.
 */
#include "acts/registers/OrganRegister.h"

#include "acts/registers/RegisterError.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"

namespace {

// The order here is the editor's order and also the column order of the INSERT. The widths are in
// characters, for example MFO 5 and INN 9.
const RegisterField kOrganFields[] = {
    {"NAME", "name", 200},        {"RS", "rs", 20},
    {"BANKNAME", "bank", 50},     {"MFO", "mfo", 5},
    {"INN", "inn", 9},            {"ADDRES", "addres", 100},
    {"TELEFON", "telefon", 20},   {"OKONX", "okonx", 5},
    {"NDS_INN", "nds-inn", 12},   {"DOLJNRUKOVOD", "doljnrukovod", 30},
    {"RUKOVOD", "rukovod", 30},   {"BUHGALTER", "buhgalter", 30},
};

} // namespace

std::span<const RegisterField> OrganFields()
{
    return kOrganFields;
}

// Keys in texts that are not in kOrganFields are ignored. A listed column with no key is written
// as a default QString.
int AddOrgan(db::Connection &spuser, const FieldTexts &texts)
{
    if (const QString tooLong = TooLongText(kOrganFields, texts); !tooLong.isEmpty())
        throw RegisterError(tooLong);
    // KOD comes first, so values[0] lines up with the first column.
    QStringList columns{QStringLiteral("KOD")};
    std::vector<db::Value> values;
    StoreTransaction transaction(spuser);
    const int kod = int(spuser.nextId(QStringLiteral("GEN_ORGAN_ID")));
    values.emplace_back(int32_t(kod));
    for (const RegisterField &f : kOrganFields) {
        columns << QLatin1String(f.field);
        values.emplace_back(texts.value(QLatin1String(f.field)));
    }
    // One "?" for each column: KOD plus the 12 fields gives 13 placeholders. The column names come
    // from the constant table.
    spuser.execute(QStringLiteral("INSERT INTO ORGAN (%1) VALUES (%2)")
                       .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                   values);
    transaction.commit();
    return kod;
}

bool OrganExists(db::Connection &spuser, int kod)
{
    db::Cursor c = spuser.query(QStringLiteral("SELECT 1 FROM ORGAN WHERE KOD = ?"), {int32_t(kod)});
    return c.next();
}
