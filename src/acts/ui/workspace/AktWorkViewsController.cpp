/*
 * Manages the estimate views opened as pages of the workspace's pcAkt. The constructor wires five
 * actions. Each open view is kept in m_views as a QPointer to its sheet together with the
 * AktSmetaInfoRec it was built from. CreateAktSmetaTabSheet is the single place that opens a view.
 * It enforces the kMaxAktPages limit, which OpenAllSmeta uses to stop early. Opening, closing one
 * view and closing all of them each finish with updateMonthActions, so the workspace can update
 * its month actions for the current set of views. Deleting an estimate rebuilds the acts tree and
 * moves the selection to the node before it.
 */
#include "acts/ui/workspace/AktWorkViewsController.h"

#include "acts/AktMonths.h"
#include "acts/AktTreeModel.h"
#include "acts/AktWorkCommands.h"
#include "acts/ui/smeta/AktSmeta.h"
#include "acts/ui/workspace/AktWork.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "common/db/Statement.h"

#include <QAction>
#include <QTabWidget>
#include <QTreeView>

AktWorkViewsController::AktWorkViewsController(TfrmAktWork &work) : QObject(&work), m_work(work)
{
    connect(work.actOpenSmeta, &QAction::triggered, this, &AktWorkViewsController::OpenSmeta);
    connect(work.actOpenAllSmeta, &QAction::triggered, this, &AktWorkViewsController::OpenAllSmeta);
    connect(work.actCloseSmeta, &QAction::triggered, this, &AktWorkViewsController::CloseSmeta);
    connect(work.actCloseAllSmeta, &QAction::triggered, this, &AktWorkViewsController::CloseAllSmeta);
    connect(work.actDeleteSmeta, &QAction::triggered, this, &AktWorkViewsController::DeleteSmeta);
}

void AktWorkViewsController::OpenSmeta()
{
    const QModelIndex current = m_work.dbtvAkt->currentIndex();
    // Only nodes at level 2 of the acts tree stand for an estimate; any other selection does
    // nothing.
    if (!current.isValid() || m_work.aktViewModel()->node(current).LEVEL != 2)
        return;
    guarded(m_work.ui(), [&] { CreateAktSmetaTabSheet(m_work.aktViewModel()->node(current).KOD); });
}

void AktWorkViewsController::OpenAllSmeta()
{
    db::Connection *work = m_work.connection();
    if (!work || !m_work.ui().confirm(QStringLiteral("Открыть все сметы по стройке?")))
        return;
    guarded(m_work.ui(), [&] {
        for (const AktSmetaRow &smeta : AktMonths::smetas(*work))
            if (!CreateAktSmetaTabSheet(smeta.KOD))
                break; // the page limit: the rest are skipped without a message
    });
}

bool AktWorkViewsController::CreateAktSmetaTabSheet(int iKodSmeta)
{
    db::Connection *work = m_work.connection();
    QTabWidget *pcAkt = m_work.pcAkt;
    // The limit counts every page of pcAkt, not only estimate views. Returning false tells
    // OpenAllSmeta to stop.
    if (!work || pcAkt->count() >= TfrmAktWork::kMaxAktPages)
        return false;
    AktSmetaInfoRec info;
    info.Str = m_work.aktStroyInfo();
    info.iKodSmeta = iKodSmeta;
    db::Cursor smeta = work->query(QStringLiteral("SELECT NUM, NAME FROM AKT_SMETA WHERE KOD = ?"),
                                   {int32_t(iKodSmeta)});
    // If the estimate row is missing, the number and name stay empty and the view still opens.
    if (smeta.next()) {
        info.SmNum = smeta.toString(0);
        info.SmName = smeta.toString(1);
    }
    // The cursor is closed before ReadSmetaObekt issues its query on the same connection.
    smeta.close();
    info.Ob = ReadSmetaObekt(*work, iKodSmeta);
    // Opening a view makes the estimate's object the workspace's current object.
    m_work.setAktObekt(info.Ob);
    // addTab appends, so the page index the sheet gets is the page count before it is added.
    info.pcIndex = pcAkt->count();
    info.ibdb = work;

    auto *sheet = new TfrmAktSmeta(info, m_work.calendar(), m_work.normBase(), m_work.ui());
    // The number comes from the count of views. For example, with 2 views open the caption is "3-"
    // followed by the first 30 characters of the name, trimmed. After a view is closed, numbers
    // can repeat.
    const QString caption = QStringLiteral("%1-%2").arg(m_views.size() + 1).arg(info.SmName.left(30).trimmed());
    m_views.push_back({sheet, info});
    pcAkt->addTab(sheet, caption);
    pcAkt->setCurrentWidget(sheet);
    m_work.updateMonthActions();
    return true;
}

void AktWorkViewsController::CloseSmeta()
{
    QWidget *page = m_work.pcAkt->currentWidget();
    // Only a page that is one of these views is closed; any other current page of pcAkt is left
    // alone.
    const auto view = std::find_if(m_views.begin(), m_views.end(), [&](const SmetaView &v) { return v.sheet == page; });
    if (view == m_views.end())
        return;
    // If the sheet is already destroyed, its QPointer yields null and the delete does nothing.
    delete view->sheet.data();
    m_views.erase(view);
    m_work.updateMonthActions();
}

void AktWorkViewsController::CloseAllSmeta()
{
    if (m_views.empty() || !m_work.ui().confirm(QStringLiteral("Закрыть все сметы?")))
        return;
    destroyAll();
    m_work.updateMonthActions();
}

void AktWorkViewsController::destroyAll()
{
    for (SmetaView &view : m_views)
        delete view.sheet.data();
    m_views.clear();
}

void AktWorkViewsController::DeleteSmeta()
{
    AktTreeModel *aktView = m_work.aktViewModel();
    const QModelIndex current = m_work.dbtvAkt->currentIndex();
    if (!m_work.connection() || !current.isValid() || aktView->node(current).LEVEL != 2)
        return;
    // The ID is taken before the rebuild. For example, deleting node 7 reselects node 6
    // afterwards.
    const int previousId = aktView->node(current).ID - 1;
    guarded(m_work.ui(), [&] {
        if (DeleteAktSmetaCommand(m_work.context(), aktView->node(current).KOD) != DeleteResult::Deleted)
            return;
        m_work.rebuildAktView();
        m_work.dbtvAkt->setCurrentIndex(aktView->indexOfId(previousId));
    });
    // Both actions are disabled whatever the command's outcome, because the selection they relied
    // on has changed.
    m_work.actOpenSmeta->setEnabled(false);
    m_work.actDeleteSmeta->setEnabled(false);
}
