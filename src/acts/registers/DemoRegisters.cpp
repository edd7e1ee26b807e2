/*
 * Creates a demo customer and a demo contractor in ORGAN and then a contract between them in
 * DOGOVOR, all on the SPUSER connection, and returns the contract's key. The two keys that
 * AddOrgan returns go straight into the contract's customer and contractor fields. Each AddOrgan
 * call commits on its own, and AddDogovor checks its texts and both organisations before it
 * writes. So if the contract is rejected or fails, the two organisations it made stay stored. The
 * texts are fixed demo values, and each one fits its column width.
 */
#include "acts/registers/DemoRegisters.h"

#include "acts/registers/DogovorRegister.h"
#include "acts/registers/OrganRegister.h"

namespace DemoRegisters {

int addDemoDogovor(db::Connection &spuser)
{
    // The customer. TELEFON, OKONX and NDS_INN are not given, so AddOrgan writes the default
    // QString that texts.value returns for them.
    const int zakaz = AddOrgan(spuser, {{QStringLiteral("NAME"), QStringLiteral("Хокимият Мирабадского района")},
                                        {QStringLiteral("RS"), QStringLiteral("20210000400123456001")},
                                        {QStringLiteral("BANKNAME"), QStringLiteral("АКБ \"Узпромстройбанк\"")},
                                        {QStringLiteral("MFO"), QStringLiteral("00440")},
                                        {QStringLiteral("INN"), QStringLiteral("201234567")},
                                        {QStringLiteral("ADDRES"), QStringLiteral("г. Ташкент, ул. Афросиаб, 1")},
                                        {QStringLiteral("DOLJNRUKOVOD"), QStringLiteral("Хоким района")},
                                        {QStringLiteral("RUKOVOD"), QStringLiteral("Рахимов А.К.")},
                                        {QStringLiteral("BUHGALTER"), QStringLiteral("Юсупова Н.Р.")}});
    // The contractor. ADDRES and OKONX are not given and go in as default QStrings.
    const int podr = AddOrgan(spuser, {{QStringLiteral("NAME"), QStringLiteral("ООО \"Курувчи Инвест\"")},
                                       {QStringLiteral("RS"), QStringLiteral("20208000900765432001")},
                                       {QStringLiteral("BANKNAME"), QStringLiteral("АКБ \"Капиталбанк\"")},
                                       {QStringLiteral("MFO"), QStringLiteral("00974")},
                                       {QStringLiteral("INN"), QStringLiteral("305678901")},
                                       {QStringLiteral("TELEFON"), QStringLiteral("+998 71 200-00-00")},
                                       {QStringLiteral("NDS_INN"), QStringLiteral("326010012345")},
                                       {QStringLiteral("DOLJNRUKOVOD"), QStringLiteral("Директор")},
                                       {QStringLiteral("RUKOVOD"), QStringLiteral("Садыков Б.Т.")},
                                       {QStringLiteral("BUHGALTER"), QStringLiteral("Ким Е.В.")}});
    // The fields follow DogovorRow's order: number, two dates, customer, contractor, sum, note,
    // project name. The sum is a whole amount scaled by Money::UnitsPerOne into Money's units.
    return AddDogovor(spuser, {QStringLiteral("12-СМР/26"), QDate(2026, 1, 15), QDate(2026, 12, 31), zakaz, podr,
                               Money::fromUnits(4'850'000 * Money::UnitsPerOne), QStringLiteral("Демонстрационный договор"),
                               QStringLiteral("Административное здание")});
}

} // namespace DemoRegisters
