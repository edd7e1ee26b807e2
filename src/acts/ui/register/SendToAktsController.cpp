/*
 * Sends the tree's current project to the acts register, asking for its contract through the
 * question object that is set. A successful send reopens the register, moves onto the new row and
 * brings the register page forward.
 */
#include "acts/ui/register/SendToAktsController.h"

#include "acts/SendToAkts.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/IBFun.h"
#include "estimates/DM.h"

#include <QAction>

SendToAktsController::SendToAktsController(Context context, QObject *parent)
    : QObject(parent), m_c(std::move(context)), m_contract(std::make_unique<FixedAktStroyka>())
{
    connect(m_c.actCreateAktStroyka, &QAction::triggered, this, &SendToAktsController::send);
}

SendToAktsController::~SendToAktsController() = default;

void SendToAktsController::setContractQuestion(std::unique_ptr<AktStroykaQuestion> question)
{
    m_contract = std::move(question);
}

void SendToAktsController::send()
{
    const int stroyka = m_c.currentStroyka();
    // A key of 0 means no project is current in the tree.
    if (stroyka == 0 || !m_c.dm.isConnected())
        return;
    const SendToAktsOutcome out = SendStroykaToAktCommand(
        {m_c.workDir, *m_c.dm.ibdbSmeta(), *m_c.dm.ibdbSpuser(), m_c.ui, *m_contract, false}, stroyka);
    // Only a Sent result refreshes, and only while the register dataset exists.
    if (out.result != SendToAktsOutcome::Result::Sent || !m_c.dm.ibAktStroyka())
        return;
    guarded(m_c.ui, [&] {
        ReopenKeepPosition(*m_c.dm.ibAktStroyka());
        LocateRecord(*m_c.dm.ibAktStroyka(), QStringLiteral("KOD"), {QString::number(out.row.KOD)});
    });
    if (m_c.showRegister)
        m_c.showRegister();
}
