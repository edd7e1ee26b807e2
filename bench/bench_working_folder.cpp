// A new working folder for a test: its three stores created from the schema scripts,
// as "init" does, against a copy of the folder made once per run (forced writes off);
// then the same with 50 rows committed one by one, where forced writes cost.
#include "BenchScale.h"
#include "TempFolder.h"
#include "TestWorkingFolder.h"
#include "common/db/Connection.h"
#include "common/db/FirebirdRoot.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The best of several runs, in milliseconds.
double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// A project row, committed one at a time as the tests write them.
void writeRows(const QString &workDir, int rows)
{
    auto smeta = db::Connection::open({WorkingFolder::baseDir(workDir) + QStringLiteral("/SMETA.FDB")});
    for (int i = 0; i < rows; ++i) {
        smeta->execute("INSERT INTO STROYKA (KOD, NAME) VALUES (?, 'Стройка')", {smeta->nextId("GEN_STROYKA_ID")});
        smeta->commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    const int runs = scale(5, 1), rows = scale(50, 10);

    const double created = bestOf(runs, [] { TempFolder dir; WorkingFolder::create(dir.path()); });
    // The first copy also makes the run's folder; the best of the runs leaves it out.
    const double copied = bestOf(runs, [] { TempFolder dir; createTestWorkingFolder(dir.path()); });
    const double createdRows = bestOf(runs, [&] {
        TempFolder dir;
        WorkingFolder::create(dir.path());
        writeRows(dir.path(), rows);
    });
    const double copiedRows = bestOf(runs, [&] {
        TempFolder dir;
        createTestWorkingFolder(dir.path());
        writeRows(dir.path(), rows);
    });

    std::printf("a new working folder for a test, best of %d runs, ms\n", runs);
    std::printf("  created from the schema scripts (init)     : %8.1f\n", created);
    std::printf("  copied from the run's folder               : %8.1f\n", copied);
    std::printf("  created, then %d committed rows            : %8.1f\n", rows, createdRows);
    std::printf("  copied (no forced writes), %d committed rows: %8.1f\n", rows, copiedRows);
    return 0;
}
