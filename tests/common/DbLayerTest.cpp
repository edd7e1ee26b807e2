/*
 * Checks the database wrapper on a new file holding one table, T, with a column of each bound
 * type, plus a generator. The tests cover several things. Values bound as parameters must
 * round-trip. Text parameters must be converted by the server. Server errors must keep their text,
 * and write conflicts get a separate Russian user text. Work that is not committed must be rolled
 * back when a connection closes. The catalogue probes must answer correctly.
 */
#include "common/ErrorBoundary.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

std::unique_ptr<Connection> freshDatabase(const TempFolder &dir)
{
    // Creates T.FDB in the folder, adds the table and the generator, and commits so that other
    // connections see them. The open connection is handed back to the caller.
    auto c = Connection::create({dir.file("T.FDB")});
    c->execute("CREATE TABLE T (KOD INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(250), "
               "KOL NUMERIC(18,6), PRICE NUMERIC(18,2), D DATE, NOTE BLOB SUB_TYPE 1, X DOUBLE PRECISION, "
               "TIP CHAR(1))");
    c->execute("CREATE GENERATOR GEN_T_ID");
    c->commit();
    return c;
}

} // namespace

TEST(DbLayer, OtherErrorsKeepTheServerTextAndConnectionsRollBackWhatIsNotCommitted)
{
    TempFolder dir;
    // The returned connection is dropped at once, which leaves only the committed schema.
    freshDatabase(dir);
    {
        auto c = Connection::open({dir.file("T.FDB")});
        c->execute("INSERT INTO T (KOD, NAME) VALUES (1, 'a')");
        try {
            c->execute("INSERT INTO T (KOD, NAME) VALUES (1, 'b')");
            FAIL() << "a duplicate key was stored";
        } catch (const Error &e) {
            // A duplicate key is an ordinary error, so its user text is the server text itself.
            EXPECT_FALSE(e.isConflict());
            EXPECT_FALSE(e.codes().empty());
            EXPECT_EQ(e.userText(), e.message());
        }
    } // closed without a commit
    // The first insert was never committed, so a new connection finds the table empty.
    auto c = Connection::open({dir.file("T.FDB")});
    EXPECT_FALSE(c->query("SELECT KOD FROM T").next());
}

TEST(DbLayer, RoundTripsEveryBoundType)
{
    TempFolder dir;
    auto c = freshDatabase(dir);
    const QString longName = QString(250, QChar(0x0416)); // 250 Cyrillic letters, 500 bytes
    const QString note = QString("Ўзбек ғ қ ҳ ").repeated(5000);
    c->execute("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {int32_t(1), longName, Decimal{1234567, 6}, Decimal{-12345, 2}, QDate(2024, 2, 29),
                TextBlob{note}, 0.1, QString("Е")});
    // An int64_t value binds to the INTEGER column, and Null{} stores a NULL name.
    c->execute("INSERT INTO T (KOD, NAME) VALUES (?, ?)", {int64_t(2), Null{}});
    c->commit();

    Cursor r = c->query("SELECT * FROM T ORDER BY KOD");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.toInt("KOD"), 1);
    EXPECT_EQ(r.toString("NAME"), longName);
    EXPECT_EQ(r.toDecimal("KOL").unscaled, 1234567);
    EXPECT_EQ(r.toDecimal("KOL").scale, 6);
    EXPECT_EQ(r.toDecimal("PRICE").unscaled, -12345);
    // toString of a NUMERIC writes it with a point, whatever the regional settings: -12345 at
    // scale 2 is "-123.45".
    EXPECT_EQ(r.toString("PRICE"), "-123.45");
    EXPECT_EQ(r.toDate("D"), QDate(2024, 2, 29));
    EXPECT_EQ(r.toString("NOTE"), note);
    EXPECT_DOUBLE_EQ(r.toDouble("X"), 0.1);
    EXPECT_EQ(r.toString("TIP"), "Е");
    ASSERT_TRUE(r.next());
    EXPECT_TRUE(r.isNull("NAME"));
    // A NULL reads back as an empty string.
    EXPECT_TRUE(r.toString("NAME").isEmpty());
    EXPECT_FALSE(r.next());
}

TEST(DbLayer, TextIsConvertedByTheServerAndErrorsCarryItsMessage)
{
    TempFolder dir;
    auto c = freshDatabase(dir);
    // Both values are sent as text, and the server turns them into the integer key and the
    // NUMERIC(18,6).
    c->execute("INSERT INTO T (KOD, KOL) VALUES (?, ?)", {QString("7"), QString("2.5")});
    Cursor r = c->query("SELECT KOL FROM T WHERE KOD = ?", {QString("7")});
    ASSERT_TRUE(r.next());
    // "2.5" at scale 6 reads back as 2500000.
    EXPECT_EQ(r.toDecimal(0).unscaled, 2500000);

    try {
        // 251 characters is one more than VARCHAR(250) holds.
        c->execute("INSERT INTO T (KOD, NAME) VALUES (?, ?)", {int32_t(8), QString(251, u'x')});
        FAIL() << "a too long text was stored";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("truncation")) << e.message().toStdString();
    }
    EXPECT_THROW(c->execute("SELECT * FROM NO_SUCH_TABLE"), Error);
}

TEST(DbLayer, GeneratorsAndProbes)
{
    TempFolder dir;
    auto c = freshDatabase(dir);
    // The generator starts at zero, and each call advances it by one before returning it.
    EXPECT_EQ(c->nextId("GEN_T_ID"), 1);
    EXPECT_EQ(c->nextId("GEN_T_ID"), 2);
    // A generator name carrying extra SQL must throw and not run.
    EXPECT_THROW(c->nextId("GEN_T_ID; DROP TABLE T"), Error);

    EXPECT_TRUE(c->hasColumn("T", "NOTE"));
    EXPECT_FALSE(c->hasColumn("T", "KOOF"));
    // Table names match regardless of case, and system tables such as RDB$RELATIONS are not
    // counted.
    EXPECT_TRUE(c->tableExists("t"));
    EXPECT_FALSE(c->tableExists("RDB$RELATIONS"));
    c->execute("CREATE INDEX IX_T_NAME ON T (NAME)");
    // The index is committed before it is probed.
    c->commit();
    EXPECT_TRUE(c->hasIndex("IX_T_NAME"));
    EXPECT_FALSE(c->hasIndex("IX_NONE"));
}

TEST(DbLayer, WriteConflictFailsAtOnceWithTheServerMessage)
{
    TempFolder dir;
    {
        auto c = freshDatabase(dir);
        c->execute("INSERT INTO T (KOD, NAME) VALUES (1, 'a')");
        c->commit();
    }
    auto first = Connection::open({dir.file("T.FDB")});
    auto second = Connection::open({dir.file("T.FDB")});
    first->execute("UPDATE T SET NAME = 'b' WHERE KOD = 1");
    try {
        // The second writer must fail at once on the row that the first one holds uncommitted, not
        // wait for it.
        second->execute("UPDATE T SET NAME = 'c' WHERE KOD = 1");
        FAIL() << "the second writer was not stopped";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("deadlock") || e.message().contains("conflict"))
            << e.message().toStdString();
        // The user reads who is in the way and what to do, with the server's text below.
        EXPECT_TRUE(e.isConflict());
        EXPECT_TRUE(e.userText().startsWith("Эти же данные сейчас изменяет другой пользователь."));
        // The user text is the Russian explanation, then a blank line, then the server's own
        // message.
        EXPECT_TRUE(e.userText().endsWith("\n\n" + e.message()));
        EXPECT_EQ(userMessage(e), e.userText());
    }
    first->commit();
    // Committing ends the failed transaction, so the next query runs in a new one.
    second->commit(); // a new transaction sees the committed row
    Cursor r = second->query("SELECT NAME FROM T WHERE KOD = 1");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.toString(0), "b");
}
