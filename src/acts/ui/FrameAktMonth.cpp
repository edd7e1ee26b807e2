/*
 * Builds the month view of one act: a tool bar, an act tab where the lines grid sits above a
 * resource panel for the current line, and a resources tab with the act's materials. The three
 * models (lines, the current line's resources, materials) share one connection. The lines grid's
 * current row drives the panel through lineChanged, which closes the previous row's panel
 * (possibly repricing that line) and opens the new one. Commands that change many lines go through
 * runOnLines, which reloads every line and puts the cursor back; m_panelRow holds the row the
 * panel shows and is reset to -1 on each reload.
 */
#include "acts/ui/FrameAktMonth.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/AktMonthModels.h"
#include "calc/CountFun.h"
#include "calc/ItogStore.h"
#include "calc/NakopRes.h"
#include "calc/ui/SetProcAkt.h"
#include "common/ErrorBoundary.h"
#include "common/db/StoreTransaction.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/ToolAction.h"
#include "common/ui/TwoLevelHeader.h"
#include "common/ui/TypedValueDelegate.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Makes a single-row-selection grid over the model. Editing starts on double click, the edit key
// or any typed key, and values go through TypedValueDelegate. Rows are two text lines tall plus 4
// pixels, so a 16-pixel font height gives 36-pixel rows.
QTableView *newGrid(const char *name, QAbstractItemModel *model)
{
    auto *grid = new QTableView;
    grid->setObjectName(QLatin1String(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->setDefaultSectionSize(2 * grid->fontMetrics().height() + 4);
    grid->setItemDelegate(new TypedValueDelegate(grid));
    fitColumns(grid);
    return grid;
}

} // namespace

TfrmAktMonth::TfrmAktMonth(db::Connection &work, const AktStroyInfoRec &stroy, int kodAkt, UserInteraction &ui,
                           QWidget *parent)
    : QWidget(parent),
      m_work(work),
      m_kodAkt(kodAkt),
      m_stroy(stroy),
      m_ui(ui),
      m_lines(new AktLinesModel(work, kodAkt, ui, this)),
      m_resources(new NakopResModel(work, ui, this)),
      m_materials(new NakopMatModel(work, kodAkt, ui, this)),
      m_procDialog(new TfmSetProcAkt(ui, this))
{
    setObjectName(QStringLiteral("frmAktMonth"));
    // The act's whole-total rows are ensured in one transaction, and that transaction is committed
    // before the Excel info is read.
    guarded(m_ui, [&] {
        StoreTransaction tx(m_work);
        EnsureWholeItogRows(m_work, ItogOwner::Akt, m_kodAkt);
        tx.commit();
        m_excelInfo = AktExcelInfo(m_work, m_stroy, m_kodAkt);
    });
    auto *layout = new QVBoxLayout(this);
    // buildToolBar adds its bar to host's layout, so the QVBoxLayout created just above must
    // already be set on this widget.
    buildToolBar(this);
    buildResultPanel(this);
    // buildToolBar must run before buildActTab, because buildActTab sets shortcuts on the copy
    // actions created there. pcMonth and the act tab must both exist before reloadLines and
    // tabChanged, which use pcMonth, plNakopRes and lbMatTipName.
    pcMonth = new QTabWidget;
    pcMonth->setObjectName(QStringLiteral("pcMonth"));
    pcMonth->addTab(buildActTab(), QStringLiteral("Акт"));
    pcMonth->addTab(buildMatTab(), QStringLiteral("Ресурсы"));
    layout->addWidget(pcMonth, 1);
    connect(pcMonth, &QTabWidget::currentChanged, this, &TfrmAktMonth::tabChanged);
    // The panel shows the consumption that follows a line's new volume.
    connect(m_lines, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        // Only a change that covers the panel's row refills the panel. With the panel on row 4, a
        // change to rows 3..5 reopens row 4, while a change to rows 6..8 does nothing.
        if (m_panelRow >= from.row() && m_panelRow <= to.row())
            openResourcePanel(m_panelRow);
    });
    // At first the grid has no current row, so the panel opens for -1 and stays hidden. After that
    // come the materials, the act tab's action states and the check of result files.
    reloadLines();
    m_materials->reload();
    tabChanged(0);
    CheckResultFiles();
}

TfrmAktMonth::~TfrmAktMonth() = default;

// Creates the thirteen main actions in tool-bar order and wires each one. The F3 and F5 buttons
// recompute the totals first and build their report only when countItog returns true.
void TfrmAktMonth::buildToolBar(QWidget *host)
{
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("tbAktMonth"));
    butCountAll = newToolAction(this, "butCountAll", QStringLiteral("Расчет всех форм"), QStringLiteral("Все формы"));
    actCountItog = newToolAction(this, "actCountItog", QStringLiteral("Расчет итога"), QStringLiteral("Итог"));
    actSetOstatok = newToolAction(this, "actSetOstatok", QStringLiteral("Проставить остаточные объемы"),
                                  QStringLiteral("Остатки"));
    actSetProc = newToolAction(this, "actSetProc", QStringLiteral("Проставить процент выполненных работ"),
                               QStringLiteral("Процент"));
    actCopyKolSmeta = newToolAction(this, "actCopyKolSmeta", QStringLiteral("Копировать количество по смете ( F5 )"),
                                    QStringLiteral("По смете"));
    actCopyOstatok = newToolAction(this, "actCopyOstatok", QStringLiteral("Копировать остаточный объем ( F6 )"),
                                   QStringLiteral("Остаток"));
    actApprovePrice = newToolAction(this, "actApprovePrice",
                                    QStringLiteral("Утвердить стоимость ресурса для всех работ"),
                                    QStringLiteral("Утвердить цену"));
    butCountF3 = newToolAction(this, "butCountF3", QStringLiteral("Расчет Счет-Фактуры"), QStringLiteral("Расчет Ф3"));
    butCountF5 = newToolAction(this, "butCountF5", QStringLiteral("Расчет Ф5"), QStringLiteral("Расчет Ф5"));
    butCountMat = newToolAction(this, "butCountMat", QStringLiteral("Расчет справки по материалам"),
                                QStringLiteral("Материалы"));
    butCountMex = newToolAction(this, "butCountMex", QStringLiteral("Расчет по механизмам"),
                                QStringLiteral("Механизмы"));
    actPriceToWorks = newToolAction(this, "actPriceToWorks", QStringLiteral("Проставить цены в работы"),
                                    QStringLiteral("Цены в работы"));
    actRecountAll = newToolAction(this, "actRecountAll", QStringLiteral("Пересчетать все работы"),
                                  QStringLiteral("Пересчет"));
    for (QAction *a :
         {butCountAll, actCountItog, actSetOstatok, actSetProc, actCopyKolSmeta, actCopyOstatok, actApprovePrice,
          butCountF3, butCountF5, butCountMat, butCountMex, actPriceToWorks, actRecountAll})
        bar->addAction(a);
    host->layout()->addWidget(bar);

    connect(actCountItog, &QAction::triggered, this, &TfrmAktMonth::countItog);
    connect(actSetOstatok, &QAction::triggered, this, &TfrmAktMonth::setOstatok);
    connect(actSetProc, &QAction::triggered, this, &TfrmAktMonth::setProc);
    connect(actCopyKolSmeta, &QAction::triggered, this, &TfrmAktMonth::copyKolSmeta);
    connect(actCopyOstatok, &QAction::triggered, this, &TfrmAktMonth::copyOstatok);
    connect(actApprovePrice, &QAction::triggered, this, &TfrmAktMonth::approvePrice);
    connect(butCountAll, &QAction::triggered, this, &TfrmAktMonth::countAll);
    connect(butCountF3, &QAction::triggered, this, [this] {
        if (countItog())
            CountF3();
    });
    connect(butCountF5, &QAction::triggered, this, [this] {
        if (countItog())
            CountF5();
    });
    connect(butCountMat, &QAction::triggered, this, &TfrmAktMonth::countMat);
    connect(butCountMex, &QAction::triggered, this, &TfrmAktMonth::countMex);
    connect(actPriceToWorks, &QAction::triggered, this, &TfrmAktMonth::priceToWorks);
    connect(actRecountAll, &QAction::triggered, this, &TfrmAktMonth::recountAll);
}

// Puts the lines grid (stretch 3) above the indented resource panel (stretch 2) and the price-type
// row. The grid's current-row changes go to lineChanged, where either side is -1 when there is no
// row.
QWidget *TfrmAktMonth::buildActTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAkt"));
    auto *layout = new QVBoxLayout(page);
    dbgrNakopRab = newGrid("dbgrNakopRab", m_lines);
    TwoLevelHeader::install(dbgrNakopRab);
    ColumnFit::of(dbgrNakopRab)->setPreferredWidth(AktLinesModel::colName, 320);
    layout->addWidget(dbgrNakopRab, 3);

    plNakopRes = new QWidget;
    plNakopRes->setObjectName(QStringLiteral("plNakopRes"));
    auto *panel = new QVBoxLayout(plNakopRes);
    panel->setContentsMargins(24, 0, 0, 0);
    dbgrNakopRes = newGrid("dbgrNakopRes", m_resources);
    panel->addWidget(dbgrNakopRes);
    layout->addWidget(plNakopRes, 2);

    auto *tipRow = new QHBoxLayout;
    tipRow->addWidget(new QLabel(QStringLiteral("ТИП РАСЦЕНКИ:")));
    lbMatTipName = new QLabel;
    lbMatTipName->setObjectName(QStringLiteral("lbMatTipName"));
    tipRow->addWidget(lbMatTipName, 1);
    layout->addLayout(tipRow);

    actCopyKolSmeta->setShortcut(Qt::Key_F5);
    actCopyOstatok->setShortcut(Qt::Key_F6);
    // With this context, F5 and F6 fire only while focus is inside a widget the action is added
    // to, such as the lines grid, and not anywhere in the window.
    actCopyKolSmeta->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actCopyOstatok->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dbgrNakopRab->addAction(actCopyKolSmeta);
    dbgrNakopRab->addAction(actCopyOstatok);
    connect(dbgrNakopRab->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                lineChanged(previous.isValid() ? previous.row() : -1, current.isValid() ? current.row() : -1);
            });
    return page;
}

// The use/not-use states follow the current material both when the cursor moves and when the model
// is reset. A reset can change STATUS_COUNT without moving the cursor.
QWidget *TfrmAktMonth::buildMatTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsRes"));
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QToolBar;
    actUseRes = newToolAction(this, "actUseRes", QStringLiteral("Использовать ресурс для расчета"),
                              QStringLiteral("Использовать"));
    actNotUseRes = newToolAction(this, "actNotUseRes", QStringLiteral("Не использовать ресурс для расчета"),
                                 QStringLiteral("Не использовать"));
    bar->addAction(actUseRes);
    bar->addAction(actNotUseRes);
    layout->addWidget(bar);
    dbgrNakopMat = newGrid("dbgrNakopMat", m_materials);
    layout->addWidget(dbgrNakopMat, 1);
    connect(actUseRes, &QAction::triggered, this, [this] { setResourceCounted(true); });
    connect(actNotUseRes, &QAction::triggered, this, [this] { setResourceCounted(false); });
    connect(dbgrNakopMat->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmAktMonth::materialChanged);
    connect(m_materials, &QAbstractItemModel::modelReset, this, &TfrmAktMonth::materialChanged);
    return page;
}

// m_panelRow is cleared first, so dataChanged during the reload refreshes no stale row. Spans are
// rebuilt because heading lines may sit at other positions after the reload; each heading spans
// every column.
void TfrmAktMonth::reloadLines()
{
    m_panelRow = -1;
    m_lines->reload();
    dbgrNakopRab->clearSpans();
    for (int row = 0; row < m_lines->lineCount(); ++row)
        if (AktLinesModel::isHeading(m_lines->line(row)))
            dbgrNakopRab->setSpan(row, 0, 1, AktLinesModel::columnCountValue);
    openResourcePanel(dbgrNakopRab->currentIndex().row());
}

// The old row is closed only when it is the one the panel shows, so a row the panel never opened
// is not repriced. The new row then opens even when it is -1, which hides the panel.
void TfrmAktMonth::lineChanged(int previous, int current)
{
    if (previous >= 0 && previous == m_panelRow)
        closeResourcePanel(previous);
    openResourcePanel(current);
}

// The panel gets a copy of the line's resources only for an in-range, non-heading row; otherwise
// it is emptied and hidden. Approving a price also needs the act tab (index 0) to be current. The
// price-type label is filled for headings too and is blank only when the row is out of range.
void TfrmAktMonth::openResourcePanel(int row)
{
    m_panelRow = row;
    const bool shown = row >= 0 && row < m_lines->lineCount() && !AktLinesModel::isHeading(m_lines->line(row));
    m_resources->setResources(shown ? m_lines->line(row).row.resources : std::vector<NakopResRow>{});
    plNakopRes->setVisible(shown);
    actApprovePrice->setEnabled(shown && pcMonth->currentIndex() == 0);
    lbMatTipName->setText(row >= 0 && row < m_lines->lineCount() ? m_lines->line(row).Mat_Tip_Name : QString());
}

void TfrmAktMonth::closeResourcePanel(int row)
{
    actApprovePrice->setEnabled(false);
    // A work item's unit price follows its resources' prices when its panel closes after
    // the user changed one of them there; moving through the lines changes nothing.
    if (row < 0 || row >= m_lines->lineCount() || !m_resources->edited())
        return;
    const NakopRabRow &line = m_lines->line(row).row;
    NakopRabRow edited = line;
    // The panel was filled from this line's resources in openResourcePanel, so panel row r matches
    // resources[r].
    for (int r = 0; r < m_resources->rowCount(); ++r)
        edited.resources[size_t(r)] = m_resources->resource(r);
    guarded(m_ui, [&] {
        // For example, a stored PRICE of 100 and edited resources giving a unit price of 105
        // reprices the work-class line by its KOD. Lines of other classes are never repriced here.
        if (KodVToClass(edited.KodV) == classRabota && NakopUnitPrice(edited) != line.PRICE)
            RepriceFromResources(m_work, m_kodAkt, line.KOD);
    });
    m_lines->refreshRow(row);
}

// STATUS_COUNT 1 enables only "use" and 0 enables only "not use". Any other value, or no current
// row (mark -1), disables both.
void TfrmAktMonth::materialChanged()
{
    const QModelIndex current = dbgrNakopMat->currentIndex();
    const bool valid = current.isValid() && current.row() < m_materials->rowCount();
    const int mark = valid ? m_materials->material(current.row()).STATUS_COUNT : -1;
    actUseRes->setEnabled(mark == 1);
    actNotUseRes->setEnabled(mark == 0);
}

// Index 0 is the act tab. Its line actions are enabled there, and approval is enabled only while
// the resource panel is visible. Carrying prices into works is enabled only on the other tab.
void TfrmAktMonth::tabChanged(int index)
{
    const bool act = index == 0;
    for (QAction *a : {actSetOstatok, actSetProc, actCopyKolSmeta, actRecountAll})
        a->setEnabled(act);
    actApprovePrice->setEnabled(act && plNakopRes->isVisible());
    actPriceToWorks->setEnabled(!act);
}

// Remembers the row and column (column at least 0), runs the command under guarded and reloads
// every line whatever the outcome. The same row number becomes current again only if it still
// exists: row 12 with 10 lines after the reload leaves the cursor where the reload put it.
void TfrmAktMonth::runOnLines(const std::function<void()> &command)
{
    const int row = dbgrNakopRab->currentIndex().row();
    const int column = qMax(0, dbgrNakopRab->currentIndex().column());
    guarded(m_ui, command);
    reloadLines();
    if (row >= 0 && row < m_lines->lineCount())
        dbgrNakopRab->setCurrentIndex(m_lines->index(row, column));
}

// Acts only on a current non-heading line and addresses it by KOD rather than by row. It then
// refreshes that row and reopens the panel, so the panel shows the resources for the new volume.
void TfrmAktMonth::copyKolSmeta()
{
    const int row = dbgrNakopRab->currentIndex().row();
    if (row < 0 || AktLinesModel::isHeading(m_lines->line(row)))
        return;
    guarded(m_ui, [&] { CopyEstimateVolume(m_work, m_kodAkt, AktLineRef::byKod(m_lines->line(row).row.KOD)); });
    m_lines->refreshRow(row);
    openResourcePanel(row);
}

void TfrmAktMonth::copyOstatok()
{
    const int row = dbgrNakopRab->currentIndex().row();
    if (row < 0 || AktLinesModel::isHeading(m_lines->line(row)))
        return;
    guarded(m_ui, [&] { CopyRemainingVolume(m_work, m_kodAkt, AktLineRef::byKod(m_lines->line(row).row.KOD)); });
    m_lines->refreshRow(row);
    openResourcePanel(row);
}

void TfrmAktMonth::setOstatok()
{
    runOnLines([&] { SetRemainingVolumes(m_work, m_kodAkt, m_ui); });
}

// Runs only on OK. With the custom option, the two position edits form the range, and text that is
// not a number reads as 0 through QString::toInt; otherwise the range stays empty. The percent
// text is passed on unparsed.
void TfrmAktMonth::setProc()
{
    if (m_procDialog->exec() != QDialog::Accepted)
        return;
    std::optional<PercentRange> range;
    if (m_procDialog->rbCustom->isChecked())
        range = PercentRange{m_procDialog->edPosBegin->text().toInt(), m_procDialog->edPosEnd->text().toInt()};
    runOnLines([&] { SetPercentVolumes(m_work, m_kodAkt, m_procDialog->edProc->text(), range, m_ui); });
}

// Needs both a current line and a current resource. The resource is copied before runOnLines
// reloads the lines and, with them, the panel. Afterwards the cursor returns to the same resource
// row's price column in the resource grid.
void TfrmAktMonth::approvePrice()
{
    const int row = dbgrNakopRab->currentIndex().row();
    const int res = dbgrNakopRes->currentIndex().row();
    if (row < 0 || res < 0)
        return;
    const NakopResRow resource = m_resources->resource(res);
    runOnLines([&] {
        ApproveResPrice(m_work, m_kodAkt, m_lines->line(row).row.NumSmeta, resource.KodR, resource.PRICE, m_ui);
    });
    dbgrNakopRes->setCurrentIndex(m_resources->index(res, NakopResModel::colPrice));
    dbgrNakopRes->setFocus();
}

void TfrmAktMonth::recountAll()
{
    runOnLines([&] { RecountAllLines(m_work, m_kodAkt, m_ui); });
}

// Returns guarded's result, so the F3 and F5 buttons can skip their report after a failure. The
// totals use the project's current coefficients.
bool TfrmAktMonth::countItog()
{
    return guarded(m_ui, [&] { CountAktTotals(m_work, m_kodAkt, m_stroy.currentKoof(), m_ui); });
}

// Remembers the materials row, carries prices over all lines and reloads the materials. It then
// returns to that row's price column if the row still exists.
void TfrmAktMonth::priceToWorks()
{
    const int row = dbgrNakopMat->currentIndex().row();
    runOnLines([&] { CarryMaterialPrices(m_work, m_kodAkt, m_ui); });
    m_materials->reload();
    if (row >= 0 && row < m_materials->rowCount())
        dbgrNakopMat->setCurrentIndex(m_materials->index(row, NakopMatModel::colPrice));
    dbgrNakopMat->setFocus();
}

void TfrmAktMonth::setResourceCounted(bool counted)
{
    // The material is taken by KODR before the reload. Afterwards the same row number, column 0,
    // becomes current, and the model reset updates the use/not-use actions through
    // materialChanged.
    const int row = dbgrNakopMat->currentIndex().row();
    if (row < 0)
        return;
    const QString kodr = m_materials->material(row).KODR;
    runOnLines([&] { SetResourceCounted(m_work, m_kodAkt, kodr, counted, m_ui); });
    m_materials->reload();
    dbgrNakopMat->setCurrentIndex(m_materials->index(row, 0));
}
