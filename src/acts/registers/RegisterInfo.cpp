/*
 * Read-only look-ups on the SPUSER connection. GetOrganName returns one ORGAN.NAME through
 * LookupValue. GetDogovorInfo and GetOrganInfo select by KOD and copy the first row into a record.
 * When no row matches, they return the record as it was default-built, with key 0 and empty texts.
 */
#include "acts/registers/RegisterInfo.h"

#include "common/RegionalFormat.h"
#include "common/dataset/IBFun.h"
#include "common/db/Connection.h"

QString GetOrganName(db::Connection &spuser, const QString &kod)
{
    // A key made only of spaces also gives "-".
    if (kod.trimmed().isEmpty())
        return QStringLiteral("-");
    return LookupValue(spuser, QStringLiteral("ORGAN"), QStringLiteral("KOD"), kod, QStringLiteral("NAME"));
}

DogovorInfoRec GetDogovorInfo(db::Connection &spuser, int kod)
{
    DogovorInfoRec rec;
    // The key is passed as text, and only the first row is read.
    db::Cursor c = QuerySelectWhere(spuser, QStringLiteral("DOGOVOR"), {QStringLiteral("KOD")}, {QString::number(kod)});
    if (!c.next())
        return rec;
    rec.iKodDogovor = c.toInt("KOD");
    rec.DogNum = c.toString("DOG_NUM");
    // The date text uses the regional format in force at the time of the call, not the one in
    // force when the row was stored.
    rec.DogDate = RegionalFormat::current().dateToText(c.toDate("DOG_DATE"));
    rec.StroykaName = c.toString("STROYKA_NAME");
    // When no row matches, Summa keeps its default of Decimal{0, 2}.
    rec.Summa = c.toDecimal("SUMMA");
    return rec;
}

OrganInfoRec GetOrganInfo(db::Connection &spuser, int kod)
{
    OrganInfoRec rec;
    db::Cursor c = QuerySelectWhere(spuser, QStringLiteral("ORGAN"), {QStringLiteral("KOD")}, {QString::number(kod)});
    if (!c.next())
        return rec;
    rec.iKodOrgan = c.toInt("KOD");
    rec.Name = c.toString("NAME");
    rec.Adres = c.toString("ADDRES");
    rec.Telefon = c.toString("TELEFON");
    rec.RS = c.toString("RS");
    rec.Bank = c.toString("BANKNAME");
    rec.MFO = c.toString("MFO");
    rec.INN = c.toString("INN");
    rec.OKONX = c.toString("OKONX");
    rec.fioRukovod = c.toString("RUKOVOD");
    rec.fioBuhgalter = c.toString("BUHGALTER");
    rec.NDS_INN = c.toString("NDS_INN");
    return rec;
}
