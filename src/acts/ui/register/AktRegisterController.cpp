/*
 * Runs the three commands of the acts register: adding a project from a file, deleting the current
 * project and opening a workspace page for it. Each command reads the data module's AKT_STROYKA
 * dataset and does nothing when that dataset is absent. Database work runs inside guarded(m_ui,
 * …). After adding or deleting, the dataset is reopened with its position kept, and adding then
 * moves onto the new row by its KOD.
 */
#include "acts/ui/register/AktRegisterController.h"

#include "acts/AktInfo.h"
#include "acts/AktRegister.h"
#include "acts/AktRegisterCommands.h"
#include "acts/ui/register/AktActions.h"
#include "acts/ui/register/AktFile.h"
#include "acts/ui/workspace/AktWork.h"
#include "acts/ui/workspace/AktWorkTabs.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "estimates/WorkingFolder.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/IBFun.h"
#include "estimates/DM.h"

#include <QAction>
#include <QTabWidget>

namespace {

// With the two fixed pages, at most three workspaces are open at a time.
constexpr int kMaxPagesBeforeOpening = 4;

} // namespace

// The three actions are wired once here; the controller keeps references to the data module, the
// interaction object and the workspace tabs, so these must outlive it.
AktRegisterController::AktRegisterController(const AktActions &actions, TfmDM &dm, UserInteraction &ui,
                                             QTabWidget *pcMain, AktWorkTabs &workTabs, QString workDir,
                                             QObject *parent)
    : QObject(parent), m_dm(dm), m_ui(ui), m_pcMain(pcMain), m_workTabs(workTabs), m_workDir(std::move(workDir))
{
    connect(actions.actAddAktStroyka, &QAction::triggered, this, &AktRegisterController::addAktFile);
    connect(actions.actDeleteAktStroyka, &QAction::triggered, this, &AktRegisterController::deleteAktStroyka);
    connect(actions.actOpenAktWork, &QAction::triggered, this, &AktRegisterController::openAktWork);
}

void AktRegisterController::addAktFile()
{
    // A null dataset means the register is not open, so there is no grid to refresh afterwards.
    DataSet *aktStroyka = m_dm.ibAktStroyka();
    if (!aktStroyka)
        return;
    guarded(m_ui, [&] {
        // An empty result from BeginAktFile ends the command before any dialog is shown.
        std::optional<AktStroykaRow> row = BeginAktFile(*m_dm.ibdbSmeta(), m_ui);
        if (!row)
            return;
        TfmAktFile dialog(*row, m_pcMain->window());
        if (dialog.exec() != QDialog::Accepted)
            return;
        AktStroykaRow edited = dialog.row();
        SaveAktFile(*m_dm.ibdbSmeta(), edited);
        // The reopen brings in the row SaveAktFile wrote; LocateRecord then makes it current,
        // matched by its KOD written as text.
        ReopenKeepPosition(*aktStroyka);
        LocateRecord(*aktStroyka, QStringLiteral("KOD"), {QString::number(edited.KOD)});
    });
}

void AktRegisterController::deleteAktStroyka()
{
    DataSet *aktStroyka = m_dm.ibAktStroyka();
    // currentRow() below zero means the grid has no row to delete.
    if (!aktStroyka || aktStroyka->currentRow() < 0)
        return;
    guarded(m_ui, [&] {
        // The register is reopened only when the delete command reports true.
        if (DeleteAktStroykaCommand(*m_dm.ibdbSmeta(), aktStroyka->integer(QStringLiteral("KOD")), m_ui))
            ReopenKeepPosition(*aktStroyka);
    });
}

void AktRegisterController::openAktWork()
{
    DataSet *aktStroyka = m_dm.ibAktStroyka();
    // With five pages already in pcMain (indexes 0 to 4), count() is 5 > 4 and nothing opens.
    if (!aktStroyka || aktStroyka->currentRow() < 0 || m_pcMain->count() > kMaxPagesBeforeOpening)
        return;
    AktStroyInfoRec info;
    // The row is copied field by field from the current record before the info is read; guarded's
    // result tells whether all of this finished.
    const bool read = guarded(m_ui, [&] {
        AktStroykaRow row;
        row.KOD = aktStroyka->integer(QStringLiteral("KOD"));
        row.NUM = aktStroyka->text(QStringLiteral("NUM"));
        row.NAME = aktStroyka->text(QStringLiteral("NAME"));
        row.KOD_DOGOVOR = aktStroyka->integer(QStringLiteral("KOD_DOGOVOR"));
        row.BASE_FILE = aktStroyka->text(QStringLiteral("BASE_FILE"));
        info = ReadAktStroyInfo(m_dm, row, m_workDir);
        // The index the new page will take when it is appended to pcMain.
        info.pcIndex = m_pcMain->count();
    });
    if (!read)
        return;
    // The database parameters come from the ini file in the working folder, together with the
    // project's directory from the info just read.
    auto *frame = new TfrmAktWork(info, databaseParams(IniFile(WorkingFolder::iniPath(m_workDir)), info.stDir), m_dm,
                                  m_ui);
    frame->setNormBase(m_normBase);
    // The number is one more than the open workspaces, e.g. with two open the caption starts "3
    // Акт ".
    const QString caption = QStringLiteral("%1 Акт %2").arg(m_workTabs.ActiveAktWorkCount() + 1).arg(info.StrName);
    // When open returns 0 the frame was not placed on a page, so it is deleted here.
    if (m_workTabs.open(frame, caption) == 0)
        delete frame;
}
