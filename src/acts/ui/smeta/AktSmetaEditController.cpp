/*
 * Carries out the estimate view's commands on its lines, acting on the view it is created with,
 * which is also its Qt parent. Each command takes the estimate's database and code from the view's
 * AktSmetaInfoRec and runs the database work inside guarded with the view's user interaction.
 * After a rate replacement the lines and materials datasets are reopened.
 */
#include "acts/ui/smeta/AktSmetaEditController.h"

#include "acts/AktMonthCommands.h"
#include "acts/AktRateReplace.h"
#include "acts/ui/smeta/AktSmeta.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/TfmFindRas.h"

#include <QTableView>
#include <QToolButton>

AktSmetaEditController::AktSmetaEditController(TfrmAktSmeta &view) : QObject(&view), m_view(view)
{
}

void AktSmetaEditController::CountSmeta()
{
    const AktSmetaInfoRec &info = m_view.aktSmetaInfo();
    guarded(m_view.ui(), [&] { CountSmetaTotals(*info.ibdb, info.iKodSmeta, info.Str.currentKoof(), m_view.ui()); });
}

void AktSmetaEditController::ReplaceRate()
{
    UserInteraction &ui = m_view.ui();
    const TfmDMBaseNorm *base = m_view.normBase();
    // A KOD of 0 ends the command before the confirmation is asked. The confirmation comes before
    // the base check, so a declined question never reports a missing base.
    const int line = m_view.ibAktRab->integer(QStringLiteral("KOD"));
    if (line == 0 || !ConfirmReplaceRate(ui))
        return;
    if (!base || !base->isConnected()) {
        ui.error(QStringLiteral("Нормативная база не подключена."));
        return;
    }
    TfmFindRas dialog(*base, ui, &m_view);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosenRate())
        return;
    guarded(ui, [&] {
        ::ReplaceRate(*m_view.aktSmetaInfo().ibdb, line, *dialog.chosenRate(), dialog.chosenResources(), *base);
        // The lines are reopened keeping the current row, then the materials, so both grids show
        // the new rate and its chosen resources.
        ReopenKeepPosition(*m_view.ibAktRab);
        m_view.ibAktMat->open();
    });
}

void AktSmetaEditController::EditSmeta(bool editable)
{
    using B = UserInteraction::Button;
    UserInteraction &ui = m_view.ui();
    if (editable) {
        if (ui.ask(QStringLiteral("Редактировать смету?"), UserInteraction::Icon::Question, {B::Yes, B::Cancel}) !=
            B::Yes) {
            // Declining unchecks the button again, so its state matches the grid staying
            // read-only.
            m_view.butEditSmeta->setChecked(false);
            return;
        }
        m_view.dbgrAktRab->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        m_view.butEditSmeta->setChecked(true);
        return;
    }
    m_view.butEditSmeta->setChecked(false);
    m_view.dbgrAktRab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui.tell(QStringLiteral("Редактирование завершено."), UserInteraction::Icon::Question);
}
