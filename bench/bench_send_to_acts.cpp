// Sends a project of 10 estimates, each of 1,000 lines with 5,000 resources, to
// acts and prints the time and the rows written per second beside the database
// layer's bulk-insert rate (prepared insert, one commit) measured in the same run.
#include "BenchScale.h"
#include "ScaleProject.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/SendToAkts.h"
#include "acts/WorkTemplate.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "common/db/Statement.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Rows of an acts line into a fresh database with forced writes, one commit.
double bulkRate(const QString &path, int rows)
{
    {
        // The creating connection lives only in this block. It closes before forced writes are
        // switched on, and the file is then reopened.
        auto c = db::Connection::create({path});
        c->execute("CREATE TABLE LINES (KOD INTEGER NOT NULL PRIMARY KEY, KODE VARCHAR(30), KOL DECIMAL(15,6), "
                   "PRICE NUMERIC(18,2), NAME BLOB SUB_TYPE 1)");
        c->commit();
    }
    // Forced writes are switched on so that the bulk figure writes under the same condition as the
    // stores the sending writes to.
    db::Connection::setForcedWrites({path}, true);
    auto c = db::Connection::open({path});
    db::Statement insert = c->prepare("INSERT INTO LINES (KOD, KODE, KOL, PRICE, NAME) VALUES (?, ?, ?, ?, ?)");
    QElapsedTimer t;
    t.start();
    // KODE cycles through 500 codes. Each row carries the same name text as a text blob, so the
    // rows have an acts line's width.
    for (int i = 1; i <= rows; ++i)
        insert.execute({int32_t(i), QStringLiteral("Е6-1-%1").arg(i % 500), db::Decimal{int64_t(i) * 1250, 6},
                        db::Decimal{int64_t(i) * 7 + 100, 2}, db::TextBlob{kName}});
    c->commit();
    // The result is rows per second: for example, 57000 rows in 3 s give 19000.
    return rows / (t.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    const int estimates = scale(10, 1), lines = scale(1000, 100);
    TempFolder dir;
    WorkingFolder::create(dir.path());
    WorkTemplate::create(WorkingFolder::baseDir(dir.path()), {});

    ScriptedInteraction ui;
    TfmDM dm(ui);
    // If the stores cannot be connected, the run ends with code 1 and prints nothing.
    if (!dm.ConnectIB(dir.path()))
        return 1;
    // The project is built with five resources per line, and its key is returned for the sending.
    const int stroyka = fillProject(*dm.ibdbSmeta(), estimates, lines, lines * 5);

    FixedAktStroyka contract;
    QElapsedTimer t;
    t.start();
    const SendToAktsOutcome out =
        SendStroykaToAktCommand({dir.path(), *dm.ibdbSmeta(), *dm.ibdbSpuser(), ui, contract, true}, stroyka);
    const double seconds = t.nsecsElapsed() / 1e9;
    // If the sending did not end with Sent, the texts that ui collected are printed, one per line,
    // and the run ends with code 1.
    if (out.result != SendToAktsOutcome::Result::Sent) {
        std::printf("sending failed: %s\n", qPrintable(ui.texts().join(u'\n')));
        return 1;
    }
    const AktCopyResult &c = out.copied;
    // The count covers the rows of all six kinds copied. The same number is then used for the bulk
    // comparison.
    const int written = c.objects + c.estimates + c.lines + c.resources + c.materials + c.sections;
    // The bulk rate is measured in a separate BULK.FDB in the temporary folder. It writes exactly
    // as many rows as the sending wrote.
    const double bulk = bulkRate(dir.file("BULK.FDB"), written);
    std::printf("sending a project of %d estimates to acts (stores with forced writes on)\n", c.estimates);
    std::printf("  lines %d, resources %d, materials %d, sections %d: %d rows\n", c.lines, c.resources, c.materials,
                c.sections, written);
    std::printf("  sending, template copy to register row : %8.2f s, %10.0f rows per second\n", seconds,
                written / seconds);
    // Dividing the rows by the bulk rate gives the seconds the bulk insert would need for them.
    std::printf("  layer bulk insert of as many rows      : %8.2f s, %10.0f rows per second\n", written / bulk, bulk);
    // A value below 1 means the sending writes rows more slowly than the bulk insert.
    std::printf("  sending / bulk                         : %8.2f\n", (written / seconds) / bulk);
    return 0;
}
