/*
 * Keeps the month view's lines grid, the current line's resource panel and the material list in
 * step, and runs the volume and price commands on the view's connection and act. The shared state
 * is m_panelRow, the line the panel shows: openResourcePanel sets it and loads that line's
 * resources, lineChanged closes the previous row first so prices edited there can reprice its work
 * item, and a dataChanged over that row opens it again. Commands that change many lines go through
 * runOnLines, which reloads every line and its heading spans and returns the cursor to the same
 * cell. The two single-line copies refresh only their own row.
 */
#include "acts/ui/month/AktMonthLinesController.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/AktLinesModel.h"
#include "acts/ui/month/AktMonth.h"
#include "acts/ui/month/NakopMatModel.h"
#include "acts/ui/month/NakopResModel.h"
#include "calc/CountFun.h"
#include "calc/NakopRes.h"
#include "calc/ui/SetProcAktForm.h"
#include "common/ErrorBoundary.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

// The percent dialog is created once, parented to the view, and reused by every setProc.
AktMonthLinesController::AktMonthLinesController(TfrmAktMonth &view)
    : QObject(&view), m_view(view), m_procDialog(new TfmSetProcAkt(view.ui(), &view))
{
    connect(view.pcMonth, &QTabWidget::currentChanged, this, &AktMonthLinesController::tabChanged);
    // The panel shows the consumption that follows a line's new volume.
    connect(view.lines(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                // dataChanged carries a row range, so the panel reopens only when its row lies
                // inside it. Reopening calls setResources, which also clears the resource model's
                // edited flag.
                if (m_panelRow >= from.row() && m_panelRow <= to.row())
                    openResourcePanel(m_panelRow);
            });
    connect(view.dbgrNakopRab->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // An invalid index becomes -1, which lineChanged and openResourcePanel treat as no
                // row.
                lineChanged(previous.isValid() ? previous.row() : -1, current.isValid() ? current.row() : -1);
            });
    connect(view.dbgrNakopMat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AktMonthLinesController::materialChanged);
    // A reset of the material list may leave the cursor on another row, so the counting actions
    // are worked out again.
    connect(view.materials(), &QAbstractItemModel::modelReset, this, &AktMonthLinesController::materialChanged);

    connect(view.actSetOstatok, &QAction::triggered, this, &AktMonthLinesController::setOstatok);
    connect(view.actSetProc, &QAction::triggered, this, &AktMonthLinesController::setProc);
    connect(view.actCopyKolSmeta, &QAction::triggered, this, &AktMonthLinesController::copyKolSmeta);
    connect(view.actCopyOstatok, &QAction::triggered, this, &AktMonthLinesController::copyOstatok);
    connect(view.actApprovePrice, &QAction::triggered, this, &AktMonthLinesController::approvePrice);
    connect(view.actPriceToWorks, &QAction::triggered, this, &AktMonthLinesController::priceToWorks);
    connect(view.actRecountAll, &QAction::triggered, this, &AktMonthLinesController::recountAll);
    connect(view.actUseRes, &QAction::triggered, this, [this] { setResourceCounted(true); });
    connect(view.actNotUseRes, &QAction::triggered, this, [this] { setResourceCounted(false); });
}

void AktMonthLinesController::reloadLines()
{
    AktLinesModel *lines = m_view.lines();
    // The panel row is dropped before the reset because the old index may no longer name the same
    // line. closeResourcePanel is not called here, so no repricing happens. openResourcePanel
    // below sets the row again.
    m_panelRow = -1;
    lines->reload();
    // Old spans are cleared because rows may have moved. Each heading row (Tip G or Z) then spans
    // all columns, so its name, shown in the "№" column, runs across the grid.
    m_view.dbgrNakopRab->clearSpans();
    for (int row = 0; row < lines->lineCount(); ++row)
        if (AktLinesModel::isHeading(lines->line(row)))
            m_view.dbgrNakopRab->setSpan(row, 0, 1, AktLinesModel::columnCountValue);
    // With no current cell the row is -1, and the panel is hidden.
    openResourcePanel(m_view.dbgrNakopRab->currentIndex().row());
}

void AktMonthLinesController::lineChanged(int previous, int current)
{
    // Only the row the panel was showing is closed, so edited prices are judged against that line.
    if (previous >= 0 && previous == m_panelRow)
        closeResourcePanel(previous);
    openResourcePanel(current);
}

void AktMonthLinesController::openResourcePanel(int row)
{
    const AktLinesModel *lines = m_view.lines();
    m_panelRow = row;
    // A heading row inside the list still sets the material type label, but it shows no resources.
    const bool inside = row >= 0 && row < lines->lineCount();
    const bool shown = inside && !AktLinesModel::isHeading(lines->line(row));
    m_view.resources()->setResources(shown ? lines->line(row).row.resources : std::vector<NakopResRow>{});
    m_view.plNakopRes->setVisible(shown);
    // Approving a price needs a visible panel and the act tab, which is index 0.
    m_view.actApprovePrice->setEnabled(shown && m_view.pcMonth->currentIndex() == 0);
    m_view.lbMatTipName->setText(inside ? lines->line(row).Mat_Tip_Name : QString());
}

void AktMonthLinesController::closeResourcePanel(int row)
{
    AktLinesModel *lines = m_view.lines();
    const NakopResModel *resources = m_view.resources();
    m_view.actApprovePrice->setEnabled(false);
    // A work item's unit price follows its resources' prices when its panel closes after
    // the user changed one of them there; moving through the lines changes nothing.
    if (row < 0 || row >= lines->lineCount() || !resources->edited())
        return;
    // The copy takes the panel's current resource rows, so NakopUnitPrice works out the unit price
    // from the newly typed prices.
    const NakopRabRow &line = lines->line(row).row;
    NakopRabRow edited = line;
    for (int r = 0; r < resources->rowCount(); ++r)
        edited.resources[size_t(r)] = resources->resource(r);
    guarded(m_view.ui(), [&] {
        // Only a work item whose price worked out from its resources differs from the stored PRICE
        // is repriced. guarded reports a failure to the user instead of letting it escape.
        if (KodVToClass(edited.KodV) == classRabota && NakopUnitPrice(edited) != line.PRICE)
            RepriceFromResources(m_view.work(), m_view.kodAkt(), line.KOD);
    });
    // This emits dataChanged while m_panelRow still names this row, so the handler opens this row
    // again for a moment. lineChanged then opens the new current row.
    lines->refreshRow(row);
}

void AktMonthLinesController::materialChanged()
{
    const NakopMatModel *materials = m_view.materials();
    const QModelIndex current = m_view.dbgrNakopMat->currentIndex();
    const bool valid = current.isValid() && current.row() < materials->rowCount();
    // mark is -1 when there is no current material, which disables both actions. A STATUS_COUNT of
    // 1 enables only "use" and 0 enables only "not use".
    const int mark = valid ? materials->material(current.row()).STATUS_COUNT : -1;
    m_view.actUseRes->setEnabled(mark == 1);
    m_view.actNotUseRes->setEnabled(mark == 0);
}

void AktMonthLinesController::tabChanged(int index)
{
    // Tab 0 holds the act lines. Any other tab enables only the carrying of material prices.
    const bool act = index == 0;
    for (QAction *a : {m_view.actSetOstatok, m_view.actSetProc, m_view.actCopyKolSmeta, m_view.actRecountAll})
        a->setEnabled(act);
    m_view.actApprovePrice->setEnabled(act && m_view.plNakopRes->isVisible());
    m_view.actPriceToWorks->setEnabled(!act);
}

void AktMonthLinesController::runOnLines(const std::function<void()> &command)
{
    QTableView *grid = m_view.dbgrNakopRab;
    // The cell is read before the command because the reload resets the grid. The column is
    // clamped to 0 when there is no current cell.
    const int row = grid->currentIndex().row();
    const int column = qMax(0, grid->currentIndex().column());
    guarded(m_view.ui(), command);
    reloadLines();
    // The cursor is put back only if the row still exists after the reload.
    if (row >= 0 && row < m_view.lines()->lineCount())
        grid->setCurrentIndex(m_view.lines()->index(row, column));
}

void AktMonthLinesController::copyKolSmeta()
{
    AktLinesModel *lines = m_view.lines();
    const int row = m_view.dbgrNakopRab->currentIndex().row();
    // A heading has no volume to copy. Only this row is read again, and the panel is reopened to
    // show the new consumption.
    if (row < 0 || AktLinesModel::isHeading(lines->line(row)))
        return;
    guarded(m_view.ui(),
            [&] { CopyEstimateVolume(m_view.work(), m_view.kodAkt(), AktLineRef::byKod(lines->line(row).row.KOD)); });
    lines->refreshRow(row);
    openResourcePanel(row);
}

void AktMonthLinesController::copyOstatok()
{
    AktLinesModel *lines = m_view.lines();
    const int row = m_view.dbgrNakopRab->currentIndex().row();
    if (row < 0 || AktLinesModel::isHeading(lines->line(row)))
        return;
    guarded(m_view.ui(),
            [&] { CopyRemainingVolume(m_view.work(), m_view.kodAkt(), AktLineRef::byKod(lines->line(row).row.KOD)); });
    lines->refreshRow(row);
    openResourcePanel(row);
}

void AktMonthLinesController::setOstatok()
{
    runOnLines([&] { SetRemainingVolumes(m_view.work(), m_view.kodAkt(), m_view.ui()); });
}

void AktMonthLinesController::setProc()
{
    // A cancelled dialog changes nothing.
    if (m_procDialog->exec() != QDialog::Accepted)
        return;
    std::optional<PercentRange> range;
    // A range is passed only with the custom choice; otherwise it stays empty. Begin "5" and end
    // "12" give PercentRange{5, 12}, and text that is not a number gives 0. The percent itself is
    // passed as text.
    if (m_procDialog->rbCustom->isChecked())
        range = PercentRange{m_procDialog->edPosBegin->text().toInt(), m_procDialog->edPosEnd->text().toInt()};
    runOnLines(
        [&] { SetPercentVolumes(m_view.work(), m_view.kodAkt(), m_procDialog->edProc->text(), range, m_view.ui()); });
}

void AktMonthLinesController::approvePrice()
{
    const int row = m_view.dbgrNakopRab->currentIndex().row();
    const int res = m_view.dbgrNakopRes->currentIndex().row();
    if (row < 0 || res < 0)
        return;
    // The resource is copied by value because the reload in runOnLines replaces the panel's rows
    // through setResources.
    const NakopResRow resource = m_view.resources()->resource(res);
    runOnLines([&] {
        ApproveResPrice(m_view.work(), m_view.kodAkt(), m_view.lines()->line(row).row.NumSmeta, resource.KodR,
                        resource.PRICE, m_view.ui());
    });
    // After the reload the cursor goes back to the same resource row, on its price column.
    m_view.dbgrNakopRes->setCurrentIndex(m_view.resources()->index(res, NakopResModel::colPrice));
    m_view.dbgrNakopRes->setFocus();
}

void AktMonthLinesController::recountAll()
{
    runOnLines([&] { RecountAllLines(m_view.work(), m_view.kodAkt(), m_view.ui()); });
}

void AktMonthLinesController::priceToWorks()
{
    NakopMatModel *materials = m_view.materials();
    // The material row is taken first, and the material list is reloaded on its own, since
    // runOnLines reloads only the lines.
    const int row = m_view.dbgrNakopMat->currentIndex().row();
    runOnLines([&] { CarryMaterialPrices(m_view.work(), m_view.kodAkt(), m_view.ui()); });
    materials->reload();
    if (row >= 0 && row < materials->rowCount())
        m_view.dbgrNakopMat->setCurrentIndex(materials->index(row, NakopMatModel::colPrice));
    m_view.dbgrNakopMat->setFocus();
}

void AktMonthLinesController::setResourceCounted(bool counted)
{
    NakopMatModel *materials = m_view.materials();
    const int row = m_view.dbgrNakopMat->currentIndex().row();
    if (row < 0)
        return;
    // The resource code is copied before the command and the reloads replace the material rows.
    const QString kodr = materials->material(row).KODR;
    runOnLines([&] { SetResourceCounted(m_view.work(), m_view.kodAkt(), kodr, counted, m_view.ui()); });
    materials->reload();
    // The cursor returns to the same row index in the first column.
    m_view.dbgrNakopMat->setCurrentIndex(materials->index(row, 0));
}
