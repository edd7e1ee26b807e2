/*
 * Handles the three register commands of the main window: add a project file, delete a project,
 * and open an acts work page. Each one reads m_dm.ibAktStroyka and returns without a message when
 * it is null. Add and delete run inside guarded. After a change, the dataset is reopened with its
 * position kept, and after an add the new row is selected.
 */
#include "acts/ui/AktRegisterController.h"

#include "acts/AktRegisterCommands.h"
#include "acts/ui/AktActions.h"
#include "acts/ui/AktFileDialog.h"
#include "acts/ui/AktWorkTabs.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/IBFun.h"
#include "estimates/DM.h"

#include <QAction>
#include <QTabWidget>

namespace {

// With the two fixed pages, at most three workspaces are open at a time.
constexpr int kMaxPagesBeforeOpening = 4;

} // namespace

AktRegisterController::AktRegisterController(const AktActions &actions, TfmDM &dm, UserInteraction &ui,
                                             QTabWidget *pcMain, AktWorkTabs &workTabs, QObject *parent)
    : QObject(parent), m_dm(dm), m_ui(ui), m_pcMain(pcMain), m_workTabs(workTabs)
{
    // The actions are only connected here. Each slot checks its own preconditions when it fires.
    connect(actions.actAddAktStroyka, &QAction::triggered, this, &AktRegisterController::addAktFile);
    connect(actions.actDeleteAktStroyka, &QAction::triggered, this, &AktRegisterController::deleteAktStroyka);
    connect(actions.actOpenAktWork, &QAction::triggered, this, &AktRegisterController::openAktWork);
}

void AktRegisterController::addAktFile()
{
    DataSet *aktStroyka = m_dm.ibAktStroyka.get();
    if (!aktStroyka)
        return;
    guarded(m_ui, [&] {
        // An empty optional ends the command with nothing saved.
        std::optional<AktStroykaRow> row = BeginAktFile(*m_dm.ibdbSmeta, m_ui);
        if (!row)
            return;
        TfmAktFile dialog(*row, m_pcMain->window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        AktStroykaRow edited = dialog.row();
        // The save must come before the reopen, and the reopen before the locate. Otherwise the
        // new KOD is not yet in the dataset for LocateRecord to find.
        SaveAktFile(*m_dm.ibdbSmeta, edited);
        ReopenKeepPosition(*aktStroyka);
        LocateRecord(*aktStroyka, QStringLiteral("KOD"), {QString::number(edited.KOD)});
    });
}

void AktRegisterController::deleteAktStroyka()
{
    DataSet *aktStroyka = m_dm.ibAktStroyka.get();
    // currentRow is negative when no row is selected or the register is empty.
    if (!aktStroyka || aktStroyka->currentRow() < 0)
        return;
    guarded(m_ui, [&] {
        // The command does its own asking through m_ui. The register is reopened only when it
        // reports a deletion.
        if (DeleteAktStroykaCommand(*m_dm.ibdbSmeta, aktStroyka->integer(QStringLiteral("KOD")), m_ui))
            ReopenKeepPosition(*aktStroyka);
    });
}

void AktRegisterController::openAktWork()
{
    DataSet *aktStroyka = m_dm.ibAktStroyka.get();
    // With five pages open, count() is 5, which is over the limit, so nothing opens.
    if (!aktStroyka || aktStroyka->currentRow() < 0 || m_pcMain->count() > kMaxPagesBeforeOpening)
        return;
    // The workspace itself comes with the acts workspace; until then its page is an empty frame.
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("frmAktWork"));
    // The number is the count of active work pages plus one. For example, two open pages give "3
    // Акт " followed by the project's NAME.
    const QString caption = QStringLiteral("%1 Акт %2")
                                .arg(m_workTabs.ActiveAktWorkCount() + 1)
                                .arg(aktStroyka->text(QStringLiteral("NAME")));
    // A result of 0 means the page was not added, so nothing else holds the frame and it is
    // deleted here.
    if (m_workTabs.open(frame, caption) == 0)
        delete frame;
}
