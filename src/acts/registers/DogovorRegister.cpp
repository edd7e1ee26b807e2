/*
 * Writes contracts to DOGOVOR and checks that a contract key exists. AddDogovor first checks its
 * three texts against kDogovorTexts and checks that both organisations exist. These checks run
 * before the transaction opens, so a rejected row writes nothing and takes no generator value. It
 * then takes a key from GEN_DOGOVOR_ID, inserts the row and commits.
 */
#include "acts/registers/DogovorRegister.h"

#include "acts/registers/OrganRegister.h"
#include "acts/registers/RegisterError.h"
#include "common/db/Statement.h"
#include "common/db/StoreTransaction.h"

namespace {

// The DOGOVOR text columns with their widths in characters, for example 15 for DOG_NUM.
const RegisterField kDogovorTexts[] = {
    {"DOG_NUM", "num", 15}, {"NOTE", "note", 255}, {"STROYKA_NAME", "stroyka", 512}};

// An invalid QDate, which includes a default-constructed one, is stored as SQL NULL.
db::Value dateValue(const QDate &date)
{
    return date.isValid() ? db::Value(date) : db::Value(db::Null{});
}

} // namespace

int AddDogovor(db::Connection &spuser, const DogovorRow &row)
{
    // The keys must match the field names in kDogovorTexts, because TooLongText looks each text up
    // by f.field.
    const FieldTexts texts{{QStringLiteral("DOG_NUM"), row.DOG_NUM},
                           {QStringLiteral("NOTE"), row.NOTE},
                           {QStringLiteral("STROYKA_NAME"), row.STROYKA_NAME}};
    // For example, a 16-character DOG_NUM returns a message here, and that message is thrown.
    if (const QString tooLong = TooLongText(kDogovorTexts, texts); !tooLong.isEmpty())
        throw RegisterError(tooLong);
    // The customer is checked first; the first key that names no row is the one in the error.
    for (int organ : {row.KOD_ORGAN_ZAKAZ, row.KOD_ORGAN_PODR})
        if (!OrganExists(spuser, organ))
            throw RegisterError::organNotFound(organ);

    StoreTransaction transaction(spuser);
    // The commit below runs only if both taking the key and the insert succeed.
    const int kod = int(spuser.nextId(QStringLiteral("GEN_DOGOVOR_ID")));
    // The integer keys are passed as int32_t, and SUMMA goes in through toDecimal.
    spuser.execute(QStringLiteral("INSERT INTO DOGOVOR (KOD, DOG_NUM, DOG_DATE, DATE_END, KOD_ORGAN_ZAKAZ, "
                                  "KOD_ORGAN_PODR, SUMMA, NOTE, STROYKA_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {int32_t(kod), row.DOG_NUM, dateValue(row.DOG_DATE), dateValue(row.DATE_END),
                    int32_t(row.KOD_ORGAN_ZAKAZ), int32_t(row.KOD_ORGAN_PODR), row.SUMMA.toDecimal(), row.NOTE,
                    row.STROYKA_NAME});
    transaction.commit();
    return kod;
}

bool DogovorExists(db::Connection &spuser, int kod)
{
    // Whether any row matches is all that matters, so one fetched row answers the question.
    db::Cursor c = spuser.query(QStringLiteral("SELECT 1 FROM DOGOVOR WHERE KOD = ?"), {int32_t(kod)});
    return c.next();
}
