/*
 * Connects the estimate actions to commands on the tree's current node. run checks that the node
 * is an estimate and the store is connected, and connects the normative base for the Kamdor load
 * and for processing. When the command yields a status, run stores it on the node and shows the
 * rows in the estimate's tab. Each handler runs inside guarded with the user interaction.
 */
#include "estimates/ui/SmetaImportController.h"
#include "store/KamdorNormBase.h"

#include "store/DM.h"
#include "estimates/ui/FrameLoadSmeta.h"
#include "common/IniFile.h"
#include "estimates/ui/LoadSmetaTabs.h"
#include "estimates/ui/SmetaActions.h"
#include "estimates/ui/SmSmetaView.h"
#include "estimates/SmetaCommands.h"
#include "estimates/ui/SmetaTreeController.h"
#include "common/ErrorBoundary.h"
#include "store/WorkingFolder.h"
#include "common/normbase/TfmDMBaseNorm.h"

#include <QAction>

SmetaImportController::SmetaImportController(const Parts &parts, const QString &workDir, QObject *parent)
    : QObject(parent), m_parts(parts), m_workDir(workDir)
{
    const SmetaActions &a = parts.actions;
    const auto command = [this](QAction *action, Command c) {
        // The command is captured by value, so each action keeps its own command.
        connect(action, &QAction::triggered, this, [this, c] { guarded(m_parts.ui, [&] { run(c); }); });
    };
    command(a.actLoadSmetaExcel, Command::LoadExcel);
    command(a.actLoadSmetaKamdor, Command::LoadKamdor);
    command(a.actSmetaProcessing, Command::Processing);
    connect(a.actSmSmetaView, &QAction::triggered, this, [this] { guarded(m_parts.ui, [&] { view(); }); });
}

bool SmetaImportController::connectNormBase(bool quiet)
{
    if (m_parts.norm.isConnected())
        return true;
    // An empty failure text means the connection succeeded.
    const QString failure = connectKamdorNormBase(m_parts.norm, m_workDir);
    if (failure.isEmpty())
        return true;
    // When quiet, the reason goes to the status bar instead of an error message.
    if (quiet)
        m_parts.ui.status(failure);
    else
        m_parts.ui.error(failure);
    return false;
}

void SmetaImportController::run(Command command)
{
    const SmetaTreeNode *current = m_parts.tree.currentNode();
    if (!current || current->level() != TreeLevel::Smeta || !m_parts.dm.ibdbSmeta())
        return;
    // The node is copied, so the steps below do not rely on the tree's pointer while the command
    // runs.
    const SmetaTreeNode node = *current;
    // Only the Excel load works without the normative base.
    if (command != Command::LoadExcel && !connectNormBase(false))
        return;
    // Processing works in the estimate's tab (the prepared load opens it once its rows are in).
    if (command == Command::Processing)
        m_parts.tabs.ShowLoadSmeta(node);
    const std::optional<int> status = execute(command, node.KOD);
    // No status means the command changed nothing, so the tree and tab are left as they are.
    if (!status)
        return;
    m_parts.tree.setSmetaStatus(node.KOD, *status);
    // After an Excel load, the rows are refreshed only in a tab that is already open; the other
    // commands open the tab if needed.
    showRows(node, command != Command::LoadExcel);
}

std::optional<int> SmetaImportController::execute(Command command, int kodSmeta)
{
    const SmetaImportContext context{*m_parts.dm.ibdbSmeta(), m_parts.norm, m_parts.ui, m_parts.preview};
    switch (command) {
    case Command::LoadExcel:
        return LoadSmetaExcelCommand(context, kodSmeta);
    case Command::LoadKamdor:
        return LoadSmetaKamdorCommand(context, kodSmeta);
    case Command::Processing:
        return SmetaProcessingCommand(context, kodSmeta);
    }
    // Reached only for a value outside the three commands.
    return std::nullopt;
}

void SmetaImportController::showRows(const SmetaTreeNode &node, bool processed)
{
    TfrmLoadSmeta *frame = processed ? m_parts.tabs.ShowLoadSmeta(node) : m_parts.tabs.frameOf(node.KOD);
    if (frame)
        frame->Refresh();
}

void SmetaImportController::view()
{
    const SmetaTreeNode *node = m_parts.tree.currentNode();
    // The view runs only for an estimate node.
    if (node && node->level() == TreeLevel::Smeta)
        m_parts.smSmetaView.ShowSmSmeta(node->KOD);
}
