// Inserts rows of a typical estimate line (text, money, quantity, text blob)
// through the database layer, committing after every row and in batches,
// and through the bare Firebird OO API, and prints rows per second.
#include "BenchScale.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>

namespace {

// The table each file gets before its inserts; the five columns are in the order of the insert's
// five parameters, and the primary key on KOD means each file can take the keys 1 to rows only
// once.
const char *kTable = "CREATE TABLE LINES (KOD INTEGER NOT NULL PRIMARY KEY, KODE VARCHAR(30), "
                     "KOL NUMERIC(18,6), PRICE NUMERIC(18,2), NAME BLOB SUB_TYPE 1)";
// Every row stores this same text as its NAME blob, so blob size does not vary between rows or
// runs.
const QString kName = QStringLiteral("УСТРОЙСТВО БЕТОННЫХ ФУНДАМЕНТОВ ОБЩЕГО НАЗНАЧЕНИЯ ОБЪЕМОМ ДО 5 М3");

// Returns rows per second over the insert loop alone, since creating the table and setting forced
// writes happen before the timer starts; batch 1 commits after each row, while batch 1000 with
// 20000 rows commits 20 times in the loop.
double throughLayer(const QString &path, int rows, int batch)
{
    auto c = db::Connection::create({path});
    c->execute(kTable);
    c->commit();
    // The creating connection is closed before forced writes are changed and a new one is opened,
    // so the timed inserts run on a fresh attachment.
    c.reset();
    db::Connection::setForcedWrites({path}, true);
    c = db::Connection::open({path});
    db::Statement insert = c->prepare("INSERT INTO LINES (KOD, KODE, KOL, PRICE, NAME) VALUES (?, ?, ?, ?, ?)");
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= rows; ++i) {
        insert.execute({int32_t(i), QStringLiteral("Е6-1-%1").arg(i % 500), db::Decimal{int64_t(i) * 1250, 6},
                        db::Decimal{int64_t(i) * 7 + 100, 2}, db::TextBlob{kName}});
        if (i % batch == 0)
            c->commit();
    }
    // Commits the rows left after the last full batch, for example the last 500 of 2500 rows with
    // batch 1000.
    c->commit();
    // The time divided by includes this final commit.
    return rows / (t.nsecsElapsed() / 1e9);
}

// The same insert with a hand-made message buffer and one commit at the end.
double throughBareApi(const QString &path, int rows)
{
    using namespace Firebird;
    {
        // The scope closes the creating connection before the file is attached through the bare
        // API.
        auto c = db::Connection::create({path});
        c->execute(kTable);
        c->commit();
    }
    db::Connection::setForcedWrites({path}, true);
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    IProvider *prov = master->getDispatcher();
    IUtil *util = master->getUtilInterface();
    // The parameter block names the user and asks for UTF8, the character set of the bytes written
    // for KODE and NAME.
    IXpbBuilder *dpb = util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IAttachment *att = prov->attachDatabase(&st, path.toUtf8().constData(), dpb->getBufferLength(&st),
                                            dpb->getBuffer(&st));
    // One transaction holds every row and is committed only once, after the loop.
    ITransaction *tra = att->startTransaction(&st, 0, nullptr);
    IStatement *stmt = att->prepare(&st, tra, 0, "INSERT INTO LINES (KOD, KODE, KOL, PRICE, NAME) VALUES (?, ?, ?, ?, ?)",
                                    SQL_DIALECT_V6, 0);
    IMessageMetadata *meta = stmt->getInputMetadata(&st);
    // The message buffer is sized from the statement's input metadata, and each field's place in
    // it is taken from that metadata's offsets.
    std::vector<unsigned char> buf(meta->getMessageLength(&st), 0);
    const QByteArray name = kName.toUtf8();
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= rows; ++i) {
        const int32_t kod = i;
        // NUMERIC(18,6) and NUMERIC(18,2) travel as 64-bit scaled integers, so for i = 1 the 1250
        // written below stands for 0.001250 and 1 + 100 = 107 for 1.07.
        std::memcpy(&buf[meta->getOffset(&st, 0)], &kod, 4);
        const QByteArray kode = QStringLiteral("Е6-1-%1").arg(i % 500).toUtf8();
        const auto len = static_cast<unsigned short>(kode.size());
        // A VARCHAR field in the message is a 2-byte length followed by the bytes; for i = 7,
        // "Е6-1-7" is 7 bytes because the Cyrillic letter takes two in UTF-8.
        std::memcpy(&buf[meta->getOffset(&st, 1)], &len, 2);
        std::memcpy(&buf[meta->getOffset(&st, 1) + 2], kode.constData(), kode.size());
        const int64_t kol = int64_t(i) * 1250, price = int64_t(i) * 7 + 100;
        std::memcpy(&buf[meta->getOffset(&st, 2)], &kol, 8);
        std::memcpy(&buf[meta->getOffset(&st, 3)], &price, 8);
        ISC_QUAD id;
        // Each row gets its own blob, created in the insert's transaction and written in one
        // segment; its id is what goes in the message.
        IBlob *blob = att->createBlob(&st, tra, &id, 0, nullptr);
        blob->putSegment(&st, unsigned(name.size()), name.constData());
        blob->close(&st);
        std::memcpy(&buf[meta->getOffset(&st, 4)], &id, sizeof id);
        // Marks all five parameters as not null on every row.
        for (unsigned f = 0; f < 5; ++f)
            std::memset(&buf[meta->getNullOffset(&st, f)], 0, 2);
        stmt->execute(&st, tra, meta, buf.data(), nullptr, nullptr);
    }
    tra->commit(&st);
    // The rate is taken before the handles are released, so the teardown is not timed.
    const double rate = rows / (t.nsecsElapsed() / 1e9);
    meta->release();
    stmt->free(&st);
    att->detach(&st);
    prov->release();
    dpb->dispose();
    return rate;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // A first argument is read as the row count in place of the scaled default.
    const int rows = argc > 1 ? std::atoi(argv[1]) : scale(20000, 100);
    TempFolder dir;
    // Each path writes its own file, because each one creates the LINES table afresh.
    const double each = throughLayer(dir.file("EACH.FDB"), rows, 1);
    const double batched = throughLayer(dir.file("BATCH.FDB"), rows, 1000);
    const double bare = throughBareApi(dir.file("BARE.FDB"), rows);
    std::printf("insert of %d estimate lines, forced writes on (rows per second)\n", rows);
    std::printf("  layer, commit after every row : %10.0f\n", each);
    std::printf("  layer, commit every 1000 rows : %10.0f\n", batched);
    std::printf("  bare OO API, one commit       : %10.0f\n", bare);
    return 0;
}
