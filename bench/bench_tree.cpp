// Builds the construction tree of a project with 200 objects and 5,000 estimates:
// the node list read from the store (one query per table), the tree model over it,
// and, for comparison, the same nodes read with one query per project and object.
#include "BenchScale.h"
#include "ConstructionRows.h"
#include "TempFolder.h"
#include "common/db/FirebirdRoot.h"
#include "estimates/SmetaTree.h"
#include "estimates/SmetaTreeModel.h"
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
    // The best starts at 1e300, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // Only the fastest run is kept. Runs slowed by cold caches or by other work on the machine
        // are discarded.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// This issues one query for the projects, one per project for its objects, and one per object for
// its estimates. With 1 project and 200 objects that is 202 queries. The node count is returned to
// be checked against the fast build.
size_t nodesQueryPerParent(db::Connection &smeta)
{
    size_t nodes = 0;
    // Both statements are prepared once and reopened for each parent. The comparison therefore
    // counts the round trips, not the preparing.
    db::Statement objects = smeta.prepare("SELECT KOD, NAME, STATUS FROM OBEKT WHERE KOD_STROYKA = ? ORDER BY KOD");
    db::Statement estimates = smeta.prepare("SELECT KOD, NAME, STATUS FROM SMETA WHERE KOD_OBEKT = ? ORDER BY KOD");
    db::Cursor p = smeta.query("SELECT KOD, NAME, STATUS FROM STROYKA ORDER BY KOD");
    while (p.next()) {
        ++nodes;
        db::Cursor o = objects.open({p.toInt(0)});
        while (o.next()) {
            ++nodes;
            db::Cursor s = estimates.open({o.toInt(0)});
            while (s.next())
                ++nodes;
        }
    }
    return nodes;
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // There are 200 objects with 25 estimates each, making 5000 estimates. The quick run has 20
    // objects with 5 estimates, making 100.
    const int objects = scale(200, 20), estimatesPerObject = scale(25, 5);
    TempFolder dir;
    WorkingFolder::create(dir.path());
    auto smeta = db::Connection::open({WorkingFolder::baseDir(dir.path()) + "/SMETA.FDB"});
    {
        ConstructionRows rows(*smeta);
        const int project = rows.stroyka("Жилой массив");
        for (int o = 1; o <= objects; ++o) {
            const int obekt = rows.obekt(project, QStringLiteral("Объект %1").arg(o));
            for (int s = 1; s <= estimatesPerObject; ++s)
                rows.smeta(obekt, QStringLiteral("Локальная смета %1-%2 на общестроительные работы").arg(o).arg(s), s % 3);
        }
        // The rows are committed before any timing, so every build reads the same committed data.
        smeta->commit();
    }

    std::vector<SmetaTreeNode> nodes;
    // The nodes from the last run are kept, and the model-only timing below reuses them.
    const double build = bestOf(5, [&] { nodes = BuildSmetaTreeNodes(*smeta); });
    SmetaTreeModel model;
    const double modelOnly = bestOf(5, [&] { model.setNodes(nodes); });
    // Each run here both reads the nodes and sets the model, so the figure covers the whole way
    // the tree is shown.
    const double both = bestOf(5, [&] { model.setNodes(BuildSmetaTreeNodes(*smeta)); });
    size_t naiveNodes = 0;
    // The per-parent reading gets three runs instead of five.
    const double naive = bestOf(3, [&] { naiveNodes = nodesQueryPerParent(*smeta); });

    std::printf("construction tree of 1 project, %d objects, %d estimates (%zu nodes), best of runs, ms\n", objects,
                objects * estimatesPerObject, nodes.size());
    std::printf("  BuildSmetaTree nodes (3 queries)      : %8.1f\n", build);
    std::printf("  tree model over the nodes             : %8.1f\n", modelOnly);
    std::printf("  nodes and model together              : %8.1f\n", both);
    std::printf("  for comparison, a query per parent    : %8.1f  (%zu nodes)\n", naive, naiveNodes);
    return 0;
}
