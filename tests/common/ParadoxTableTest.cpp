/*
 * Writes Paradox tables with ParadoxWriter and reads them back with ParadoxTable, checking field
 * values, tables of many blocks and the shapes Paradox leaves its files in. The helpers write
 * numbered records in 2 KiB blocks, cut or patch the file, and expect the damaged-table error
 * naming the path. The tests separate files cut after the last record, which must read whole, from
 * files cut inside the records or with changed header fields. Those must be refused, and within a
 * second.
 */
#include "NormBaseFixture.h"
#include "TempFolder.h"
#include "common/normbase/NormBaseError.h"
#include "common/normbase/ParadoxTable.h"
#include "common/normbase/ParadoxWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using Field = ParadoxWriter::Field;

TEST(ParadoxTable, NumbersAndTextsReadBackAsWritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("numbers.DB"));
    ParadoxWriter writer(path, {Field::autoIncrement("Kod"), Field::integer("Whole"), Field::number("Real"),
                                Field::money("Price"), Field::alpha("Code", 6)});
    // The first row checks a negative integer, a small negative fraction and a text that ends in a
    // blank, which must be kept.
    writer.append({1, -7, -0.001, 1234567.89, QStringLiteral("A 1 ")});
    // The second row takes the largest 32-bit integer and a Cyrillic letter.
    writer.append({2, 2147483647, 1e10, -0.5, QStringLiteral("Ж")});
    // std::monostate writes empty fields, which read back as zero or as an empty string.
    writer.append({3, std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}});
    writer.finish();

    const ParadoxTable table(path);
    ASSERT_EQ(table.recordCount(), 3);
    // Names are matched without regard to case: "kod" finds the field Kod.
    const int kod = table.requireField(QStringLiteral("kod")), whole = table.requireField(QStringLiteral("Whole")),
              real = table.requireField(QStringLiteral("Real")), price = table.requireField(QStringLiteral("Price")),
              code = table.requireField(QStringLiteral("Code"));
    EXPECT_EQ(table.integer(0, kod), 1);
    EXPECT_EQ(table.integer(0, whole), -7);
    EXPECT_DOUBLE_EQ(table.number(0, real), -0.001);
    EXPECT_DOUBLE_EQ(table.number(0, price), 1234567.89);
    EXPECT_EQ(table.text(0, code), u"A 1 ");
    EXPECT_EQ(table.integer(1, whole), 2147483647);
    EXPECT_DOUBLE_EQ(table.number(1, real), 1e10);
    EXPECT_DOUBLE_EQ(table.number(1, price), -0.5);
    EXPECT_EQ(table.text(1, code), u"Ж");
    EXPECT_EQ(table.integer(2, whole), 0);
    EXPECT_DOUBLE_EQ(table.number(2, real), 0);
    EXPECT_EQ(table.text(2, code), QString());
    // An unknown name gives -1, and text() on field -1 gives an empty string instead of throwing.
    EXPECT_EQ(table.fieldIndex(QStringLiteral("Missing")), -1);
    EXPECT_EQ(table.text(0, -1), QString());
}

TEST(ParadoxTable, RecordsSpreadOverManyBlocksAreAllRead)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("many.DB"));
    ParadoxWriter writer(path, {Field::integer("N"), Field::alpha("Code", 10)});
    // 5000 records fill many blocks, so the records checked below come from blocks across the
    // whole file.
    for (int i = 0; i < 5000; ++i)
        writer.append({i, QStringLiteral("K%1").arg(i)});
    writer.finish();

    const ParadoxTable table(path);
    ASSERT_EQ(table.recordCount(), 5000);
    for (int i : {0, 1, 2499, 4999}) {
        EXPECT_EQ(table.integer(i, 0), i);
        EXPECT_EQ(table.text(i, 1), QStringLiteral("K%1").arg(i));
    }
}

namespace {

// rows numbered records (N, "K" + N) in 2 KiB blocks of 145 records each; 2950 of
// them leave 50 records, 706 bytes, in the last block.
void writeNumbered(const QString &path, int rows, const ParadoxWriter::Options &options = {})
{
    // A block size of zero means none was chosen, so 2 KiB is used.
    ParadoxWriter::Options o = options;
    if (o.blockKiB == 0)
        o.blockKiB = 2;
    ParadoxWriter writer(path, {Field::integer("N"), Field::alpha("Code", 10)}, o);
    for (int i = 0; i < rows; ++i)
        writer.append({i, QStringLiteral("K%1").arg(i)});
    writer.finish();
}

// Sets the file to size bytes, cutting it short.
void cutTo(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.resize(size));
}

// Overwrites the bytes at offset in place and leaves the rest of the file as it was.
void patch(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Passes only if opening throws NormBaseError with the damaged-table message and the path; a table
// that opens counts as a failure and reports how many records it read.
void expectDamaged(const QString &path)
{
    try {
        const ParadoxTable table(path);
        ADD_FAILURE() << "read " << table.recordCount() << " records of a damaged table";
    } catch (const NormBaseError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Таблица нормативной базы повреждена: ") + path);
    }
}

ParadoxWriter::Options encrypted()
{
    ParadoxWriter::Options options;
    options.password = "secret";
    return options;
}

} // namespace

// Paradox ends a table's file after the records of its last block, or somewhere
// in the unused rest of it: every record is there and is read.
TEST(ParadoxTable, LastBlockCutShortAfterItsRecordsIsReadWhole)
{
    TempFolder folder;
    const QString plain = folder.file(QStringLiteral("plain.DB"));
    writeNumbered(plain, 2950);
    const ParadoxFileLayout layout = paradoxFileLayout(plain);
    // These checks pin down the layout the cases rely on: 706 is a 6-byte block head plus 50
    // records of 14 bytes each, 4 for N and 10 for Code.
    ASSERT_EQ(layout.blockSize, 2048);
    ASSERT_EQ(layout.recordsEnd - layout.lastBlockStart, 706);

    struct Case
    {
        const char *name;
        qint64 size;
        ParadoxWriter::Options options;
    };
    // Cutting 1024 bytes into the last block is past its 706 used bytes. For the encrypted table,
    // 768 is the first chunk boundary after the records end, while a cut at 706 itself is refused
    // below.
    for (const Case &c : {Case{"after the last record", layout.recordsEnd, {}},
                          Case{"half-way into the last block", layout.lastBlockStart + 1024, {}},
                          Case{"encrypted, at the chunk after the last record", layout.lastBlockStart + 768, encrypted()}}) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("cut.DB"));
        writeNumbered(path, 2950, c.options);
        cutTo(path, c.size);
        const ParadoxTable table(path);
        ASSERT_EQ(table.recordCount(), 2950);
        EXPECT_EQ(table.text(2949, 1), QStringLiteral("K2949"));
        EXPECT_EQ(table.integer(2900, 0), 2900);
    }
}

TEST(ParadoxTable, TableCutInsideItsRecordsIsRefusedNamingIt)
{
    TempFolder folder;
    const QString plain = folder.file(QStringLiteral("plain.DB"));
    writeNumbered(plain, 2950);
    const ParadoxFileLayout layout = paradoxFileLayout(plain);
    struct Case
    {
        const char *name;
        qint64 size;
        ParadoxWriter::Options options;
    };
    // A cut at the start of the last block loses all 50 of its records, and a cut 3 bytes in falls
    // inside its head.
    for (const Case &c : {Case{"inside the last record", layout.recordsEnd - 1, {}},
                          Case{"inside the head of the last block", layout.lastBlockStart + 3, {}},
                          Case{"a whole block missing", layout.lastBlockStart, {}},
                          Case{"encrypted, inside the chunk of the last record", layout.recordsEnd, encrypted()}}) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("cut.DB"));
        writeNumbered(path, 2950, c.options);
        cutTo(path, c.size);
        expectDamaged(path);
    }
}

// A changed header must neither be believed nor make the reader walk more than the file.
TEST(ParadoxTable, ChangedHeaderIsRefusedInTime)
{
    TempFolder folder;
    struct Case
    {
        const char *name;
        qint64 offset;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"record count", 6, QByteArray::fromHex("ffffff7f")},
        {"block size and record count", 5, QByteArray::fromHex("20ffffff")},
        {"block size", 5, QByteArray::fromHex("01")},
        {"first block", 0x0e, QByteArray::fromHex("ffff")},
        {"header size", 2, QByteArray::fromHex("ffff")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QStringLiteral("changed.DB"));
        // 20000 records make the file large enough that walking it with a wrong block size or
        // count would show in the time.
        writeNumbered(path, 20000);
        patch(path, c.offset, c.bytes);
        QElapsedTimer timer;
        timer.start();
        try {
            const ParadoxTable table(path);
            ADD_FAILURE() << "read " << table.recordCount() << " records";
        } catch (const NormBaseError &e) {
            // Only the path is checked here, not the rest of the message.
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
        // The limit covers opening the table and the catch, and is one second.
        EXPECT_LT(timer.elapsed(), 1000);
    }
}

// What else Paradox's own tables show: small blocks, no records at all, and a
// spare block left at the end of the file after records were deleted.
TEST(ParadoxTable, TablesShapedAsParadoxLeavesThemAreRead)
{
    TempFolder folder;
    const QString small = folder.file(QStringLiteral("small.DB"));
    ParadoxWriter::Options oneKiB;
    oneKiB.blockKiB = 1;
    // 1000 records in 1 KiB blocks check the smaller block size.
    writeNumbered(small, 1000, oneKiB);
    ASSERT_EQ(paradoxFileLayout(small).blockSize, 1024);
    const ParadoxTable smallTable(small);
    ASSERT_EQ(smallTable.recordCount(), 1000);
    EXPECT_EQ(smallTable.text(999, 1), QStringLiteral("K999"));

    const QString empty = folder.file(QStringLiteral("empty.DB"));
    writeNumbered(empty, 0);
    // A table with no records opens with a count of zero.
    EXPECT_EQ(ParadoxTable(empty).recordCount(), 0);

    const QString spare = folder.file(QStringLiteral("spare.DB"));
    writeNumbered(spare, 300);
    QFile file(spare);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // 2048 zero bytes appended after the records stand for the spare block, and the count must
    // stay 300.
    file.write(QByteArray(2048, '\0'));
    file.close();
    EXPECT_EQ(ParadoxTable(spare).recordCount(), 300);
}
