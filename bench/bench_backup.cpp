// Backs up a working folder whose project of 10 estimates (1,000 lines, 5,000
// resources each: about 60,000 rows in the estimate store and as many in the
// acts file) is sent to acts, then restores the copy into a fresh working folder,
// and prints the time and size of each.
#include "BenchScale.h"
#include "ScaleProject.h"
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "acts/DepartmentBackup.h"
#include "acts/DepartmentRestore.h"
#include "acts/SendToAkts.h"
#include "acts/WorkTemplate.h"
#include "common/db/FirebirdRoot.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// A progress reporter that shows nothing and whose bytes() always returns true.
class Quiet : public CopyProgress
{
public:
    void file(const QString &, int, int) override {}
    bool bytes(qint64, qint64) override { return true; }
};

// Total size, in MiB (bytes / 1,048,576), of the files under folder, subfolders included, that
// match the patterns.
double megabytes(const QString &folder, const QStringList &patterns)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes / 1048576.0;
}

void makeFolder(const QString &path)
{
    // Both the source and the restored folder are made this way: a working folder, then an acts
    // template in its base folder.
    WorkingFolder::create(path);
    WorkTemplate::create(WorkingFolder::baseDir(path), {});
}

} // namespace

int main(int argc, char **argv)
{
    // Built before QCoreApplication so --quick is removed from argc and argv before Qt sees them.
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    QCoreApplication app(argc, argv);
    // Full run: 10 estimates of 1,000 lines; with --quick, 1 of 100.
    const int estimates = scale(10, 1), lines = scale(1000, 100);
    TempFolder dir;
    const QString work = dir.file("work");
    makeFolder(work);
    ScriptedInteraction ui;
    {
        // The data module lives only in this block, so it is destroyed before the backup starts.
        TfmDM dm(ui);
        if (!dm.ConnectIB(work))
            return 1;
        // Five resources per line: 5,000 for 1,000 lines.
        const int stroyka = fillProject(*dm.ibdbSmeta(), estimates, lines, lines * 5);
        FixedAktStroyka contract;
        // Any outcome but Sent stops the benchmark with exit 1, printing the interaction's
        // messages.
        if (SendStroykaToAktCommand({work, *dm.ibdbSmeta(), *dm.ibdbSpuser(), ui, contract, true}, stroyka).result !=
            SendToAktsOutcome::Result::Sent) {
            std::printf("sending failed: %s\n", qPrintable(ui.texts().join(u'\n')));
            return 1;
        }
    }
    Quiet quiet;
    QElapsedTimer t;
    t.start();
    // Only the backup call is timed, not the folder and project setup.
    const DepartmentBackupOutcome copy = backupDepartment(work, {}, quiet);
    const double backupSeconds = t.nsecsElapsed() / 1e9;

    const QString restored = dir.file("restored");
    makeFolder(restored);
    t.restart();
    // Restores the folder the backup wrote into the freshly made folder.
    const DepartmentRestoreOutcome out = restoreDepartment(restored, copy.folder, quiet);
    const double restoreSeconds = t.nsecsElapsed() / 1e9;

    std::printf("backup and restore of a working folder with a project of %d estimates (%d lines, %d resources) "
                "sent to acts\n",
                estimates, estimates * lines, estimates * lines * 5);
    // The WORK.FDB files under the base folder are subtracted, so only those elsewhere in the
    // working folder are counted with the three stores.
    std::printf("  databases (the three stores and the acts file): %8.1f MB\n",
                megabytes(work, {"SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB", "WORK.FDB"}) -
                    megabytes(WorkingFolder::baseDir(work), {"WORK.FDB"}));
    // The file count printed is the size of the restore outcome's restored list; the size is that
    // of the .fbk files in the backup folder.
    std::printf("  backup (%d files)                             : %8.1f MB, %6.2f s\n", int(out.restored.size()),
                megabytes(copy.folder, {"*.fbk"}), backupSeconds);
    // Measured the same way as the source folder, so the two figures compare.
    std::printf("  restore into a fresh folder, checked, in place  : %8.1f MB, %6.2f s\n",
                megabytes(restored, {"SMETA.FDB", "SPUSER.FDB", "SPRAV.FDB", "WORK.FDB"}) -
                    megabytes(WorkingFolder::baseDir(restored), {"WORK.FDB"}),
                restoreSeconds);
    return 0;
}
