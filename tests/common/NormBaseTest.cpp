/*
 * Writes a small norm base of Paradox tables into a temporary folder and checks what the data
 * module reads back from it: rates with every field, memo names, the resources of a rate,
 * materials, resources and units. The NormBase fixture writes the tables, optionally encrypted or
 * in another code page, and connects the module with units open. Tests that rename, remove or
 * damage files write the base themselves and call ConnectDB directly. Other tests check that
 * lookups match codes exactly, and that a missing or damaged file leaves the base disconnected
 * with a message naming that file.
 */
#include "NormBaseFixture.h"
#include "TempFolder.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A folder with the small base written into it, and the data module connected to it.
class NormBase : public ::testing::Test
{
protected:
    // Writes the base with the given writer options, then connects with the unit table opened; an
    // empty string from ConnectDB means the connect succeeded.
    void connect(const ParadoxWriter::Options &options = {})
    {
        NormBaseWriter::write(m_folder.path(), smallNormBase(), options);
        ASSERT_EQ(m_base.ConnectDB(m_folder.path(), TfmDMBaseNorm::Units::Open), QString());
    }

    TempFolder m_folder;
    TfmDMBaseNorm m_base;
};

// Keeps the order of the resources, so a single list comparison checks both which resources came
// back and their order.
QStringList codes(const std::vector<NormRateResource> &resources)
{
    QStringList list;
    for (const NormRateResource &r : resources)
        list << r.KodR;
    return list;
}

} // namespace

TEST_F(NormBase, RateIsReadWithEveryField)
{
    connect();
    const std::optional<NormRate> rate = m_base.findRate(QStringLiteral("E1-1-1"));
    ASSERT_TRUE(rate);
    const NormBaseContent written = smallNormBase();
    const NormRate &expected = written.rates.front();
    // KodE, KodEIndex and NameP are compared with the record handed to the writer; the other
    // fields are compared with literal values.
    EXPECT_EQ(rate->Kod, 1);
    EXPECT_EQ(rate->KodE, expected.KodE);
    EXPECT_EQ(rate->KodEIndex, expected.KodEIndex);
    EXPECT_EQ(rate->TipBook, u"E");
    EXPECT_EQ(rate->Tip, u"E");
    EXPECT_EQ(rate->KodA, u"A1");
    EXPECT_EQ(rate->KodRaz, u"01");
    EXPECT_EQ(rate->KodPRaz, u"001");
    EXPECT_EQ(rate->KodTab, u"1-1");
    EXPECT_EQ(rate->DopKod, u"доп");
    EXPECT_EQ(rate->KodV, u"05");
    EXPECT_EQ(rate->KodI, u"007");
    EXPECT_DOUBLE_EQ(rate->PrZatr, 1234.56);
    EXPECT_DOUBLE_EQ(rate->ZpStr, 200.25);
    // A negative value and a zero check that the sign and zero survive the number fields.
    EXPECT_DOUBLE_EQ(rate->ZpExpM, -3.5);
    EXPECT_DOUBLE_EQ(rate->PMat, 0);
    EXPECT_DOUBLE_EQ(rate->ExpMash, 800.75);
    EXPECT_EQ(rate->NameP, expected.NameP);
    EXPECT_EQ(rate->KodKniga, 1);
}

TEST_F(NormBase, MemoNamesAreReadWholeWhereverTheyAreKept)
{
    connect();
    // E1-1-2 has a short name and E6-1-5 a long one, so both places where a memo can be kept are
    // read.
    EXPECT_EQ(m_base.findRate(QStringLiteral("E1-1-2"))->NameP, u"Засыпка траншей");
    EXPECT_EQ(m_base.findRate(QStringLiteral("E6-1-5"))->NameP, longRateName());
    // Paradox writes the blob file in whole 4 KiB blocks; pxlib's own reader fails on such files.
    const QFile blobs(m_folder.file(QStringLiteral("basis.MB")));
    ASSERT_GT(blobs.size(), 4096);
    EXPECT_EQ(blobs.size() % 4096, 0);
}

TEST_F(NormBase, RateResourcesComeInCodeOrderWithNamesFromTheResourceView)
{
    connect();
    const std::vector<NormRateResource> resources = m_base.rateResources(QStringLiteral("E1-1-1"));
    // The four resources of E1-1-1 come back in ascending code order.
    ASSERT_EQ(codes(resources), (QStringList{"000001", "021950", "030101", "999999"}));
    EXPECT_EQ(resources[0].KodE, u"E1-1-1");
    EXPECT_EQ(resources[0].KodM, u"101-0001");
    EXPECT_EQ(resources[0].KodTM, u"1");
    EXPECT_DOUBLE_EQ(resources[0].NormaR, 12.75);
    EXPECT_EQ(resources[0].NAME, u"Затраты труда рабочих-строителей");
    EXPECT_EQ(resources[0].KODI, u"005");
    EXPECT_EQ(resources[1].NAME, u"Бетон тяжелый класса B15 (М200), крупность заполнителя 20 мм");
    // 999999 reads with a dash for both its name and its unit, as the resource view gives nothing
    // for it.
    EXPECT_EQ(resources[3].NAME, u"-");
    EXPECT_EQ(resources[3].KODI, u"-");
    EXPECT_DOUBLE_EQ(resources[3].NormaR, 0.002);

    // E1-1-2 has one resource and E6-1-5 has none, and an unknown rate gives an empty list rather
    // than an error.
    EXPECT_EQ(codes(m_base.rateResources(QStringLiteral("E1-1-2"))), QStringList{"000001"});
    EXPECT_TRUE(m_base.rateResources(QStringLiteral("E6-1-5")).empty());
    EXPECT_TRUE(m_base.rateResources(QStringLiteral("E9-9-9")).empty());
}

TEST_F(NormBase, ResourceOfARateIsFoundByBothCodes)
{
    connect();
    // Both codes must match. 030101 belongs to E1-1-1 only, and the codes are compared as text, so
    // "30101" is not found.
    const auto found = m_base.findRateResource(QStringLiteral("E1-1-1"), QStringLiteral("030101"));
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->NormaR, 2);
    EXPECT_EQ(found->KODI, u"006");
    EXPECT_FALSE(m_base.findRateResource(QStringLiteral("E1-1-2"), QStringLiteral("030101")));
    EXPECT_FALSE(m_base.findRateResource(QStringLiteral("E1-1-1"), QStringLiteral("30101")));
}

TEST_F(NormBase, MaterialAndResourceViews)
{
    connect();
    const auto concrete = m_base.findMaterial(QStringLiteral("C310-1-1"));
    ASSERT_TRUE(concrete);
    EXPECT_EQ(concrete->Kod, 1);
    EXPECT_EQ(concrete->KodRazRes, u"1");
    EXPECT_EQ(concrete->KodTab, u"01");
    EXPECT_EQ(concrete->KodMIndex, u"C310-1-1");
    EXPECT_EQ(concrete->KodR, u"021950");
    EXPECT_EQ(concrete->TipBook, u"C");
    EXPECT_EQ(concrete->Tip, u"M");
    EXPECT_EQ(concrete->Mat, u"1");
    EXPECT_EQ(concrete->Res, u"0");
    EXPECT_EQ(concrete->KodV, u"10");
    EXPECT_EQ(concrete->KodI, u"001");
    EXPECT_DOUBLE_EQ(concrete->Rashod, 1);
    EXPECT_DOUBLE_EQ(concrete->CenaOb, 450000.5);
    EXPECT_DOUBLE_EQ(concrete->Massa, 2.4);

    // A resource is found by its code KodR and leads back to the material through KodM.
    EXPECT_EQ(m_base.findResource(QStringLiteral("021950"))->KodM, u"C310-1-1");
    // 101-0002 is a material (Res "1"): found by its basis code, not by its resource code.
    EXPECT_TRUE(m_base.findMaterial(QStringLiteral("101-0002")));
    EXPECT_FALSE(m_base.findResource(QStringLiteral("021951")));
}

TEST_F(NormBase, UnitNamesWithADashForAMissingCode)
{
    connect();
    EXPECT_EQ(m_base.unitName(QStringLiteral("001")), u"м3");
    EXPECT_EQ(m_base.unitName(QStringLiteral("006")), u"маш.-ч");
    // 007, the unit of rate E1-1-1, gives a dash just as the empty code does.
    EXPECT_EQ(m_base.unitName(QStringLiteral("007")), u"-");
    EXPECT_EQ(m_base.unitName(QStringLiteral("")), u"-");
}

TEST_F(NormBase, LookupsAreExact)
{
    connect();
    // Each code differs from one in the base by case, a blank or a look-alike letter.
    for (const QString &code : {QStringLiteral("e1-1-1"), QStringLiteral("E1-1-1 "), QStringLiteral(" E1-1-1"),
                                QStringLiteral("Е1-1-1") /* Cyrillic Е */, QStringLiteral("E1-1"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_FALSE(m_base.findRate(code));
        // Every lookup keyed by a rate code is exact, not only findRate.
        EXPECT_TRUE(m_base.rateResources(code).empty());
        EXPECT_FALSE(m_base.findRateResource(code, QStringLiteral("000001")));
    }
    // Material and resource codes are compared exactly as well; "21950" and "0219500" show that
    // resource codes are matched as text, not as numbers.
    for (const QString &code : {QStringLiteral("c310-1-1"), QStringLiteral("C310-1-1 "), QStringLiteral("С310-1-1")})
        EXPECT_FALSE(m_base.findMaterial(code)) << code.toStdString();
    for (const QString &code : {QStringLiteral("021950 "), QStringLiteral("21950"), QStringLiteral("0219500")})
        EXPECT_FALSE(m_base.findResource(code)) << code.toStdString();
    // A trailing blank also makes a unit code unknown, so the result is the dash.
    EXPECT_EQ(m_base.unitName(QStringLiteral("001 ")), u"-");
}

TEST_F(NormBase, EncryptedTablesAreReadAsWell)
{
    ParadoxWriter::Options options;
    options.password = "jIGGAe1a";
    // With a password the writer encrypts the tables, and reading must still give the same texts
    // as the plain base.
    connect(options);
    EXPECT_EQ(m_base.findRate(QStringLiteral("E6-1-5"))->NameP, longRateName());
    EXPECT_EQ(m_base.rateResources(QStringLiteral("E1-1-1"))[1].NAME,
              u"Бетон тяжелый класса B15 (М200), крупность заполнителя 20 мм");
    EXPECT_EQ(m_base.unitName(QStringLiteral("005")), u"чел.-ч");
    // Neither the records nor the memo texts are in the files in the clear.
    for (const char *file : {"basis.DB", "basis.MB"}) {
        QFile f(m_folder.file(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("E1-1-2")) << file;
        EXPECT_FALSE(bytes.contains("\xd3\xf1\xf2\xf0\xee\xe9\xf1\xf2\xe2\xee")) << file; // "Устройство"
    }
}

TEST_F(NormBase, TablesInTheDosCodePageReadTheSame)
{
    ParadoxWriter::Options options;
    // Code page 866 makes the writer store texts in that DOS code page, and the reader must give
    // the same Unicode strings.
    options.codepage = 866;
    connect(options);
    EXPECT_EQ(m_base.findRate(QStringLiteral("E1-1-1"))->DopKod, u"доп");
    EXPECT_EQ(m_base.findRate(QStringLiteral("E6-1-5"))->NameP, longRateName());
    EXPECT_EQ(m_base.unitName(QStringLiteral("006")), u"маш.-ч");
}

TEST_F(NormBase, TableFileNamesInAnyCase)
{
    // The base is written directly rather than through connect(), so its files can be renamed
    // before connecting.
    NormBaseWriter::write(m_folder.path(), smallNormBase());
    QDir dir(m_folder.path());
    ASSERT_TRUE(dir.rename(QStringLiteral("basis.DB"), QStringLiteral("BASIS.DB")));
    ASSERT_TRUE(dir.rename(QStringLiteral("basis.MB"), QStringLiteral("BASIS.mb")));
    ASSERT_TRUE(dir.rename(QStringLiteral("gauge.db"), QStringLiteral("Gauge.DB")));
    // The tables are found whatever the case of their names and extensions.
    ASSERT_EQ(m_base.ConnectDB(m_folder.path(), TfmDMBaseNorm::Units::Open), QString());
    EXPECT_EQ(m_base.findRate(QStringLiteral("E1-1-1"))->KodI, u"007");
}

TEST_F(NormBase, MissingFolderOrFileLeavesTheBaseDisconnectedWithAMessage)
{
    const QString missing = m_folder.file(QStringLiteral("nowhere"));
    // A missing folder is reported with its path, and the base stays disconnected.
    EXPECT_EQ(m_base.ConnectDB(missing), QStringLiteral("Не найдена папка нормативной базы: ") + missing);
    EXPECT_FALSE(m_base.isConnected());

    NormBaseWriter::write(m_folder.path(), smallNormBase());
    struct Case
    {
        const char *file;
        const char *message;
    };
    // Each file is hidden in turn by renaming it, the message must name its path, and the file is
    // put back before the next case, so each case lacks only one file. gauge.db counts as missing
    // here only because the units are asked to open.
    for (const Case &c : {Case{"basisres.DB", "Не найдена таблица нормативной базы: "},
                          Case{"material.MB", "Не найден файл нормативной базы: "},
                          Case{"gauge.db", "Не найдена таблица нормативной базы: "}}) {
        SCOPED_TRACE(c.file);
        const QString path = m_folder.file(QString::fromLatin1(c.file));
        const QString kept = path + QStringLiteral(".kept");
        ASSERT_TRUE(QFile::rename(path, kept));
        EXPECT_EQ(m_base.ConnectDB(m_folder.path(), TfmDMBaseNorm::Units::Open), QString::fromUtf8(c.message) + path);
        EXPECT_FALSE(m_base.isConnected());
        ASSERT_TRUE(QFile::rename(kept, path));
    }
    // After the failed connects, a lookup throws NormBaseError rather than returning nothing.
    try {
        m_base.findRate(QStringLiteral("E1-1-1"));
        FAIL() << "a look-up on a disconnected base must fail";
    } catch (const NormBaseError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Нормативная база не подключена"))) << e.what();
    }
}

TEST_F(NormBase, DamagedTableIsReportedNotRead)
{
    const QString ratesPath = m_folder.file(QStringLiteral("basis.DB"));
    const QString damaged = QStringLiteral("Таблица нормативной базы повреждена: ") + ratesPath;
    NormBaseWriter::write(m_folder.path(), smallNormBase());
    QFile rates(ratesPath);
    ASSERT_TRUE(rates.resize(paradoxFileLayout(ratesPath).recordsEnd - 1)); // inside the last record
    EXPECT_EQ(m_base.ConnectDB(m_folder.path()), damaged);

    // The base is written again so that the second kind of damage starts from a good table.
    NormBaseWriter::write(m_folder.path(), smallNormBase());
    ASSERT_TRUE(rates.open(QIODevice::ReadWrite));
    rates.seek(5); // block size and record count
    // These bytes overwrite the header values named above, and the reader must refuse them rather
    // than trust them.
    rates.write(QByteArray::fromHex("20ffffff"));
    rates.close();
    EXPECT_EQ(m_base.ConnectDB(m_folder.path()), damaged);

    QFile garbage(m_folder.file(QStringLiteral("basis.DB")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write(QByteArray(300, 'x'));
    garbage.close();
    // A file that is not a Paradox table at all fails with a read error, not with the
    // damaged-table message.
    EXPECT_TRUE(m_base.ConnectDB(m_folder.path()).startsWith(QStringLiteral("Не удалось прочитать таблицу нормативной базы ")));
}

TEST_F(NormBase, BlobFileThatLacksAMemoGivesThePartKeptInTheRecord)
{
    NormBaseWriter::write(m_folder.path(), smallNormBase());
    QFile blobs(m_folder.file(QStringLiteral("material.MB")));
    ASSERT_TRUE(blobs.resize(4096)); // the header block alone
    ASSERT_EQ(m_base.ConnectDB(m_folder.path()), QString());
    const QString whole = QStringLiteral("Бетон тяжелый класса B15 (М200), крупность заполнителя 20 мм");
    // The first 40 characters of the memo are kept in the record itself, so a blob file without
    // the memo gives that part rather than an error.
    EXPECT_EQ(m_base.findResource(QStringLiteral("021950"))->NameP, whole.left(40));
}

TEST_F(NormBase, UnitsAreOpenedOnlyWhenAsked)
{
    NormBaseWriter::write(m_folder.path(), smallNormBase());
    // With gauge.db removed, connecting without Units::Open still succeeds and rates can be read,
    // but a unit lookup throws because the unit table was never opened.
    ASSERT_TRUE(QFile::remove(m_folder.file(QStringLiteral("gauge.db"))));
    ASSERT_EQ(m_base.ConnectDB(m_folder.path()), QString());
    EXPECT_TRUE(m_base.findRate(QStringLiteral("E1-1-2")));
    EXPECT_THROW(m_base.unitName(QStringLiteral("001")), NormBaseError);
}
