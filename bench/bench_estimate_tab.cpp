// The views of an estimate of 2,000 items with 12,000 resource lines, loaded and
// processed: opening its tab (five datasets read, item rows fitted to their names),
// reading it again after a command, moving through the items (each move reads the
// item's resources), and the list of processed lines. Runs offscreen; prints the times
// and the peak memory.
#include "BenchScale.h"
#include "ProcessMemory.h"
#include "ScopedRegionalFormat.h"
#include "TempFolder.h"
#include "common/UserInteraction.h"
#include "common/db/FirebirdRoot.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "store/DM.h"
#include "estimates/LoadSmetaSlots.h"
#include "estimates/LoadedSmetaStore.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaProcessing.h"
#include "estimates/SmetaViewSets.h"
#include "store/WorkingFolder.h"
#include "estimates/ui/FrameLoadSmeta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

namespace {

// Lets the run go with no user: every question is answered Yes, messages are printed, status and
// progress are dropped, and no file is chosen.
class SilentInteraction : public UserInteraction
{
public:
    Button ask(const QString &, Icon, const QList<Button> &) override { return Button::Yes; }
    void tell(const QString &text, Icon) override { std::printf("%s\n", qPrintable(text)); }
    void status(const QString &) override {}
    void progressBegin(int) override {}
    void progressStep() override {}
    void progressEnd() override {}
    QString chooseOpenFile(const QString &, const QString &) override { return {}; }
};

// Prints the wall time of one step together with the peak memory reached since the last reset.
template <typename Step>
void timed(const char *name, Step step)
{
    QElapsedTimer t;
    t.start();
    step();
    std::printf("  %-40s %7.0f ms   peak %6.1f MiB\n", name, double(t.nsecsElapsed()) / 1e6, ProcessMemory::peak());
}

} // namespace

int main(int argc, char **argv)
{
    const BenchScale scale(argc, argv);
    db::prepareFirebirdRoot();
    // Set before the QApplication is built, so the frame is drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedRegionalFormat comma(u',');
    TempFolder dir;
    SilentInteraction ui;

    const int rates = scale(5000, 500);
    std::printf("Preparing: a normative base of %d rates and an estimate loaded and processed...\n", rates);
    const NormBaseContent base = DemoNormBase::make({rates, 6, scale(6000, 600)});
    NormBaseWriter::write(dir.file("BaseNorm"), base);
    const ParsedSmeta sample = SampleSmeta(base, {scale(2000, 100), 0, 0});
    WorkingFolder::create(dir.path());
    TfmDM dm(ui);
    // Ends with status 1 when the working databases cannot be connected.
    if (!dm.ConnectIB(dir.path()))
        return 1;
    db::Connection &smeta = *dm.ibdbSmeta();
    // This estimate row, KOD 1, is the one the store, the processing, the tab and the list below
    // all refer to.
    smeta.execute("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME) VALUES (1, 1, 'Смета для замера')");
    smeta.commit();
    TfmDMBaseNorm norm;
    // ConnectDB returns an empty string on success and the failure text otherwise.
    if (const QString failure = norm.ConnectDB(dir.file("BaseNorm")); !failure.isEmpty()) {
        std::printf("%s\n", qPrintable(failure));
        return 1;
    }
    StoreLoadedSmeta(smeta, 1, QStringLiteral("Смета для замера"), sample, SmetaLayout::Plain, ui);
    ProcessSmeta(smeta, norm, 1, ui);
    std::printf("Estimate: %zu items, %d resource lines\n", sample.items.size(), sample.resourceCount);

    // Resets the peak, so the figures below leave out the memory used in preparing.
    ProcessMemory::resetPeak();
    std::unique_ptr<TfrmLoadSmeta> frame;
    // Processing events inside the step counts the showing and the first reads in the tab's time.
    timed("open the tab", [&] {
        frame = std::make_unique<TfrmLoadSmeta>(LoadSmetaInfoRec{1, QStringLiteral("Смета"), 1}, dm, ui);
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
    });
    timed("read it again (after a command)", [&] {
        frame->Refresh();
        QApplication::processEvents();
    });
    // Selecting each row makes the tab read that item's resources; the moves stay within the item
    // count at both sizes, 500 of 2000 or 50 of 100.
    const int moves = scale(500, 50);
    timed(qPrintable(QStringLiteral("move through %1 processed items").arg(moves)), [&] {
        for (int row = 0; row < moves; ++row) {
            frame->dbgrSmSmeta->selectRow(row);
            QApplication::processEvents();
        }
    });
    // After the loop the resource grid holds the item at row moves - 1.
    std::printf("  resources of the last item shown: %d\n", frame->dbgrSmRes->model()->rowCount());
    timed("close the tab", [&] { frame.reset(); });

    // The dataset is made outside the timing, so only the select is measured.
    auto list = SmSmetaViewSet(smeta);
    timed("list of processed lines (dataset)", [&] { SelectSmSmetaView(*list, 1); });
    std::printf("  lines listed: %d\n", list->recordCount());
    return 0;
}
