#include "TempFolder.h"
#include "common/normbase/ParadoxTable.h"
#include "common/normbase/ParadoxWriter.h"

#include <gtest/gtest.h>

using Field = ParadoxWriter::Field;

TEST(ParadoxTable, NumbersAndTextsReadBackAsWritten)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("numbers.DB"));
    ParadoxWriter writer(path, {Field::autoIncrement("Kod"), Field::integer("Whole"), Field::number("Real"),
                                Field::money("Price"), Field::alpha("Code", 6)});
    writer.append({1, -7, -0.001, 1234567.89, QStringLiteral("A 1 ")});
    writer.append({2, 2147483647, 1e10, -0.5, QStringLiteral("Ж")});
    writer.append({3, std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}});
    writer.finish();

    const ParadoxTable table(path);
    ASSERT_EQ(table.recordCount(), 3);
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
    EXPECT_EQ(table.fieldIndex(QStringLiteral("Missing")), -1);
    EXPECT_EQ(table.text(0, -1), QString());
}

TEST(ParadoxTable, RecordsSpreadOverManyBlocksAreAllRead)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("many.DB"));
    ParadoxWriter writer(path, {Field::integer("N"), Field::alpha("Code", 10)});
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
