/*
 * Tests the register functions that write and read organisations, contracts and project settings
 * through the data module's SPUSER and SMETA connections. The fixture creates a fresh working
 * folder and connects the data module to it. It also offers helpers to add a named organisation,
 * insert a bare project row and count a table's rows. Each test writes through a register function
 * and checks the result through the matching read function, the data sets, or direct queries.
 * Rejected input is expected as a RegisterError, and some tests also check its message.
 */
#include "acts/registers/AktStroykaRegister.h"
#include "acts/registers/DogovorRegister.h"
#include "acts/registers/OrganRegister.h"
#include "acts/registers/RegisterDataSets.h"
#include "acts/registers/RegisterInfo.h"
#include "acts/registers/RegisterError.h"
#include "ScopedRegionalFormat.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "common/db/Statement.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <gtest/gtest.h>

namespace {

struct Registers : ::testing::Test
{
    TempFolder dir;
    ScriptedInteraction ui;
    TfmDM dm{ui};
    // Keeps a comma as the decimal separator for the whole test, so numbers stored as text, such
    // as SkladMat=2,5 in the coefficients test, are written with a comma.
    ScopedRegionalFormat comma{u','};

    void SetUp() override
    {
        WorkingFolder::create(dir.path());
        // The working folder must exist before connecting; a failed connection stops the test
        // here.
        ASSERT_TRUE(dm.ConnectIB(dir.path()));
    }
    int organ(const QString &name)
    {
        // Only NAME is filled in; the new organisation's key is returned.
        return AddOrgan(*dm.ibdbSpuser(), {{"NAME", name}});
    }
    int aktStroyka()
    {
        // The key comes from the generator before the insert, so the caller can use it without
        // reading it back.
        const int kod = int(dm.ibdbSmeta()->nextId("GEN_AKT_STROYKA_ID"));
        dm.ibdbSmeta()->execute("INSERT INTO AKT_STROYKA (KOD, NUM, NAME) VALUES (?, '1', 'ШКОЛА')", {int32_t(kod)});
        // Committed so the project row is stored before any register function under test runs
        // against it.
        dm.ibdbSmeta()->commit();
        return kod;
    }
    int count(db::Connection &c, const char *table)
    {
        // The table name is spliced into the text, so only fixed table names are passed. COUNT(*)
        // always yields one row, so next() is not checked.
        db::Cursor cursor = c.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        cursor.next();
        return cursor.toInt(0);
    }
};

} // namespace

TEST_F(Registers, OrganisationAndContractAreWrittenAsTheDataModuleReadsThem)
{
    FieldTexts texts;
    // Every organisation field is filled to its full declared length, so each column is written at
    // its widest. NDS_INN, for example, comes back as 12 letters.
    for (const RegisterField &f : OrganFields())
        texts.insert(QLatin1String(f.field), QString(f.length, u'Ж'));
    texts["NAME"] = "ООО \"Строитель\"";
    texts["BUHGALTER"] = "Иванова А.";
    const int zakaz = AddOrgan(*dm.ibdbSpuser(), texts);
    const OrganInfoRec rec = GetOrganInfo(*dm.ibdbSpuser(), zakaz);
    EXPECT_EQ(rec.Name, "ООО \"Строитель\"");
    EXPECT_EQ(rec.fioBuhgalter, "Иванова А.");
    EXPECT_EQ(rec.NDS_INN, QString(12, u'Ж'));

    const int podr = organ("ПОДРЯДЧИК");
    // The money text uses the fixture's comma: 1500,25 rescaled to two decimals reads back as
    // 150025.
    DogovorRow row{"Д-12/5", QDate(2024, 3, 1), QDate(2024, 12, 31), zakaz, podr, *Money::fromText("1500,25"),
                   "примечание", "Школа №5"};
    const int kod = AddDogovor(*dm.ibdbSpuser(), row);
    const DogovorInfoRec dog = GetDogovorInfo(*dm.ibdbSpuser(), kod);
    EXPECT_EQ(dog.DogNum, "Д-12/5");
    // The contract date is read back as dd.MM.yyyy text.
    EXPECT_EQ(dog.DogDate, "01.03.2024");
    EXPECT_EQ(dog.StroykaName, "Школа №5");
    EXPECT_EQ(dog.Summa.rescaled(2), 150025);
    EXPECT_TRUE(DogovorExists(*dm.ibdbSpuser(), kod));
}

TEST_F(Registers, LookupsOfAKeyInNoRowGiveEmptyRecords)
{
    db::Connection &spuser = *dm.ibdbSpuser();
    // An empty key gives "-". A key that names no row gives an empty name and, in the record
    // lookups, zero keys.
    EXPECT_EQ(GetOrganName(spuser, ""), "-");
    const int zakaz = organ("ООО Ташкент");
    EXPECT_EQ(GetOrganName(spuser, QString::number(zakaz)), "ООО Ташкент");
    EXPECT_EQ(GetOrganName(spuser, QString::number(zakaz + 1)), "");
    EXPECT_EQ(GetOrganInfo(spuser, zakaz + 1).iKodOrgan, 0);
    // A contract may name the same organisation as both parties.
    const int kod = AddDogovor(spuser, {"7", {}, {}, zakaz, zakaz, {}, {}, {}});
    // Neither 0 nor one past the only contract's key names a row, so both give an empty record.
    for (int missing : {0, kod + 1}) {
        const DogovorInfoRec none = GetDogovorInfo(spuser, missing);
        EXPECT_EQ(none.iKodDogovor, 0);
        EXPECT_EQ(none.Summa.unscaled, 0);
        EXPECT_TRUE(none.DogNum.isEmpty());
    }

    // The contracts grid shows organisation names in place of their keys.
    RegisterDataSets registers(dm, ui);
    registers.open();
    DataSet &dogovor = *registers.ibDogovor();
    ASSERT_EQ(dogovor.recordCount(), 1);
    // Both organisation columns of the single contract row show the name instead of the stored
    // key.
    for (const char *field : {"KOD_ORGAN_ZAKAZ", "KOD_ORGAN_PODR"})
        EXPECT_EQ(dogovor.data(dogovor.index(0, dogovor.fieldIndex(field))).toString(), "ООО Ташкент") << field;
}

TEST_F(Registers, BadContractOrOrganisationWritesNothing)
{
    const int zakaz = organ("ЗАКАЗЧИК");
    try {
        // 999 names no organisation, so the contractor check throws; ADD_FAILURE is reached only
        // if nothing is thrown.
        AddDogovor(*dm.ibdbSpuser(), {"1", {}, {}, zakaz, 999, {}, {}, {}});
        ADD_FAILURE();
    } catch (const RegisterError &e) {
        EXPECT_EQ(e.message(), "Организация с кодом 999 не найдена");
    }
    // A 16-character contract number is rejected, as is an organisation given only an MFO.
    EXPECT_THROW(AddDogovor(*dm.ibdbSpuser(), {QString(16, u'1'), {}, {}, zakaz, zakaz, {}, {}, {}}), RegisterError);
    EXPECT_THROW(AddOrgan(*dm.ibdbSpuser(), {{"MFO", "123456"}}), RegisterError);
    // After the rollback, the counts show no contract and only the first organisation stored, so
    // none of the rejected calls wrote a row.
    dm.ibdbSpuser()->rollback();
    EXPECT_EQ(count(*dm.ibdbSpuser(), "DOGOVOR"), 0);
    EXPECT_EQ(count(*dm.ibdbSpuser(), "ORGAN"), 1);
}

TEST_F(Registers, CoefficientsAreStoredAsKoofTextOfTheProject)
{
    const int kod = aktStroyka();
    // A project whose KOOF was never written reads as a default-constructed coefficient set.
    EXPECT_EQ(ReadAktKoof(*dm.ibdbSmeta(), kod), IDataType{});
    IDataType koof;
    koof.SkladMat = 2.5;
    koof.zNDS = 12;
    SaveAktKoof(*dm.ibdbSmeta(), kod, koof);
    db::Cursor c = dm.ibdbSmeta()->query("SELECT KOOF FROM AKT_STROYKA WHERE KOD = ?", {int32_t(kod)});
    ASSERT_TRUE(c.next());
    // The coefficients are stored as name=value lines joined by CRLF, in a fixed order that begins
    // with SkladMetal, SkladObo and SkladMat. Unset values are written as 0, and the decimal comma
    // comes from the fixture.
    EXPECT_TRUE(c.toString(0).startsWith("SkladMetal=0\r\nSkladObo=0\r\nSkladMat=2,5\r\n"));
    EXPECT_EQ(ReadAktKoof(*dm.ibdbSmeta(), kod), koof);
    try {
        // A key with no project row throws, and the message names the key.
        ReadAktKoof(*dm.ibdbSmeta(), kod + 100);
        ADD_FAILURE();
    } catch (const RegisterError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Стройка (акт) с кодом %1 не найдена").arg(kod + 100));
    }
}

TEST_F(Registers, ContractOfAProjectBringsItsOrganisations)
{
    const int kod = aktStroyka();
    const int zakaz = organ("ЗАКАЗЧИК"), podr = organ("ПОДРЯДЧИК");
    const int dog = AddDogovor(*dm.ibdbSpuser(), {"7", {}, {}, zakaz, podr, {}, {}, {}});
    // Saving the project's contract stores its number, name and contract key. It also copies the
    // contract's customer and contractor keys into KOD_ORGAN_ZAK and KOD_ORGAN_GEN.
    SaveAktDogovor(*dm.ibdbSmeta(), *dm.ibdbSpuser(), kod, {"12", "ШКОЛА №5", dog});
    db::Cursor c = dm.ibdbSmeta()->query("SELECT NUM, NAME, KOD_DOGOVOR, KOD_ORGAN_ZAK, KOD_ORGAN_GEN FROM AKT_STROYKA "
                                       "WHERE KOD = ?",
                                       {int32_t(kod)});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.toString(0), "12");
    EXPECT_EQ(c.toString(1), "ШКОЛА №5");
    EXPECT_EQ(c.toInt(2), dog);
    EXPECT_EQ(c.toInt(3), zakaz);
    EXPECT_EQ(c.toInt(4), podr);

    // An unknown contract changes nothing, not even the number.
    EXPECT_THROW(SaveAktDogovor(*dm.ibdbSmeta(), *dm.ibdbSpuser(), kod, {"99", "X", dog + 5}), RegisterError);
    // After the failed save, the row still holds the number and contract saved before.
    const AktStroykaDogovor now = ReadAktDogovor(*dm.ibdbSmeta(), kod);
    EXPECT_EQ(now.NUM, "12");
    EXPECT_EQ(now.KOD_DOGOVOR, dog);
}
