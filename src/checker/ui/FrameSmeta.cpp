/*
 * Builds the estimate-checking frame: three tabs for the sheet as read, the formula check and the
 * base check, each grid backed by a model over the SmetaCheck the frame holds. Opening a sheet
 * fills the load grid. The formula-check button runs CheckFormula and enables the base check,
 * which runs CheckBase against the data module's base. After a check, its model is reset, its tab
 * is shown and selected, and its first row is picked. Each step that can fail runs inside
 * guarded() with the user-interaction object, whose result decides whether the steps after it go
 * ahead.
 */
#include "checker/ui/FrameSmeta.h"

#include "checker/CheckBase.h"
#include "checker/CheckExport.h"
#include "checker/GlobalRec.h"
#include "checker/DM.h"
#include "checker/ui/CheckBaseModel.h"
#include "checker/ui/CheckMathModel.h"
#include "checker/ui/LoadModel.h"
#include "common/ErrorBoundary.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/GridFooter.h"
#include "common/ui/TwoLevelHeader.h"

#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace verdix {

namespace {

// Every grid of the frame is read-only, selects one whole row at a time and shows no row numbers.
QTableView *grid(const QString &name, QAbstractItemModel *model)
{
    auto *view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    fitColumns(view);
    return view;
}

QToolButton *toolButton(const QString &name, const QString &text)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The export button sits in a toolbar above the body, and the body takes all spare height.
QWidget *page(const QString &name, QToolButton *exportButton, QWidget *body)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    auto *layout = new QVBoxLayout(widget);
    auto *bar = new QToolBar;
    bar->addWidget(exportButton);
    layout->addWidget(bar);
    layout->addWidget(body, 1);
    return widget;
}

} // namespace

// m_openFile opens a written workbook through the desktop's handler for local files.
TfrmSmeta::TfrmSmeta(const GlobalRec &settings, const TfmDM &dm, UserInteraction &ui, QWidget *parent)
    : QWidget(parent), butCheckFormula(toolButton(QStringLiteral("butCheckFormula"), QStringLiteral("Проверка формул"))),
      butCheckBase(toolButton(QStringLiteral("butCheckBase"), QStringLiteral("Проверка с нормативной базой"))),
      pcSmeta(new QTabWidget), m_settings(settings), m_dm(dm), m_ui(ui), m_load(new LoadModel(m_check, this)),
      m_math(new CheckMathModel(m_check, this)), m_base(new CheckBaseModel(m_check, this)),
      m_openFile([](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
    setObjectName(QStringLiteral("frmSmeta"));
    pcSmeta->setObjectName(QStringLiteral("pcSmeta"));
    dbgLoad = grid(QStringLiteral("dbgLoad"), m_load);
    tsLoad = new QWidget;
    tsLoad->setObjectName(QStringLiteral("tsLoad"));
    (new QVBoxLayout(tsLoad))->addWidget(dbgLoad);
    tsCheckMath = mathPage();
    tsCheckBase = basePage();
    pcSmeta->addTab(tsLoad, QStringLiteral("Исходный файл"));
    pcSmeta->addTab(tsCheckMath, QStringLiteral("Проверка формул"));
    pcSmeta->addTab(tsCheckBase, QStringLiteral("Проверка с Нормативной базой"));
    // The check pages appear once their check has run.
    pcSmeta->setTabVisible(1, false);
    pcSmeta->setTabVisible(2, false);
    butCheckBase->setEnabled(false);

    auto *bar = new QToolBar;
    bar->addWidget(butCheckFormula);
    bar->addWidget(butCheckBase);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(pcSmeta, 1);

    connect(butCheckFormula, &QToolButton::clicked, this, &TfrmSmeta::butCheckFormulaClick);
    connect(butCheckBase, &QToolButton::clicked, this, &TfrmSmeta::butCheckBaseClick);
}

QWidget *TfrmSmeta::mathPage()
{
    dbgCheckMath = grid(QStringLiteral("dbgCheckMath"), m_math);
    // The footer pulls its totals from the model through this callback rather than holding copies.
    ftCheckMath = new GridFooter(dbgCheckMath, [this] { return m_math->footerTexts(); });
    // The difference total is red in the footer, like nonzero differences in the grid.
    ftCheckMath->setTextColour(CheckMathModel::SUMMA_DIFFER, Qt::red);
    QWidget *body = withFooter(dbgCheckMath, ftCheckMath);
    auto *button = toolButton(QStringLiteral("butFormulaToExcel"), QStringLiteral("Excel"));
    button->setToolTip(QStringLiteral("Отправить в файл Excel"));
    connect(button, &QToolButton::clicked, this, &TfrmSmeta::butFormulaToExcelClick);
    return page(QStringLiteral("tsCheckMath"), button, body);
}

QWidget *TfrmSmeta::basePage()
{
    dbgCheckBase = grid(QStringLiteral("dbgCheckBase"), m_base);
    TwoLevelHeader::install(dbgCheckBase);
    // TIP, KOD_OK and KOD_NORM stay in the model for colouring and export but are hidden in the
    // grid.
    for (int c = 0; c < CheckBaseModel::ColumnCount; ++c)
        dbgCheckBase->setColumnHidden(c, CheckBaseModel::hidden(c));
    reInfo = new QTextEdit;
    reInfo->setObjectName(QStringLiteral("reInfo"));
    reInfo->setReadOnly(true);
    plInfo = new QGroupBox(QStringLiteral("Информация"));
    plInfo->setObjectName(QStringLiteral("plInfo"));
    plInfo->setCheckable(true);
    (new QVBoxLayout(plInfo))->addWidget(reInfo);
    // Collapsed, the panel keeps only its title.
    connect(plInfo, &QGroupBox::toggled, reInfo, &QWidget::setVisible);
    // This is set after the toggled connection, so the initial uncheck also hides the text box.
    plInfo->setChecked(false);
    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgCheckBase, 1);
    layout->addWidget(plInfo, 0, Qt::AlignTop);
    // Both a new current row and a reset refresh the info text, so it never describes a line from
    // an earlier check.
    connect(dbgCheckBase->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmSmeta::showInfo);
    connect(m_base, &QAbstractItemModel::modelReset, this, &TfrmSmeta::showInfo);
    auto *button = toolButton(QStringLiteral("butBaseToExcel"), QStringLiteral("Excel"));
    button->setToolTip(QStringLiteral("Отправить в файл Excel"));
    connect(button, &QToolButton::clicked, this, &TfrmSmeta::butBaseToExcelClick);
    return page(QStringLiteral("tsCheckBase"), button, body);
}

// Returns false both when the chooser gives no sheet and when reading fails. The load grid is
// reset in every case, so it always shows what mtbLoad holds after the attempt.
bool TfrmSmeta::OpenSmeta(const QString &stFile, const SheetChooser &chooseSheet)
{
    bool read = false;
    guarded(m_ui, [&] {
        const QString sheet = chooseSheet(SmetaCheck::sheetsOf(stFile));
        if (sheet.isEmpty())
            return;
        read = m_check.OpenSmeta(stFile, sheet, m_ui);
    });
    m_load->reload();
    return read;
}

void TfrmSmeta::showPage(QWidget *page)
{
    pcSmeta->setTabVisible(pcSmeta->indexOf(page), true);
    pcSmeta->setCurrentWidget(page);
}

void TfrmSmeta::butCheckFormulaClick()
{
    // The base check is enabled before the formula check runs, and the math page is reset and
    // shown whatever guarded() returned.
    butCheckBase->setEnabled(true);
    guarded(m_ui, [&] { m_check.CheckFormula(m_settings.RoundSumma, m_ui); });
    m_math->reload();
    dbgCheckMath->selectRow(0);
    showPage(tsCheckMath);
}

void TfrmSmeta::butCheckBaseClick()
{
    // A failed base check returns early, leaving the grid, the info panel and the tab as they
    // were.
    if (!guarded(m_ui, [&] { m_check.CheckBase(m_dm.base(), m_ui); }))
        return;
    m_base->reload();
    dbgCheckBase->selectRow(0);
    // Checking the panel shows the text box through the toggled connection.
    plInfo->setChecked(true);
    showPage(tsCheckBase);
}

void TfrmSmeta::showInfo()
{
    const QModelIndex current = dbgCheckBase->currentIndex();
    const auto &rows = m_check.mtbCheckBase();
    // The row is checked against the table size as well as for validity, so a stale current index
    // yields empty text.
    reInfo->setPlainText(current.isValid() && size_t(current.row()) < rows.size()
                             ? CheckInfoText(rows[size_t(current.row())])
                             : QString());
}

void TfrmSmeta::butFormulaToExcelClick()
{
    GridTable table;
    // Only the columns visible in the grid are exported, headings and values in the same order.
    // EditRole gives doubles for quantities and amounts.
    for (int c = 0; c < m_math->columnCount(); ++c) {
        if (!dbgCheckMath->isColumnHidden(c))
            table.headers << m_math->headerData(c, Qt::Horizontal).toString();
    }
    for (int r = 0; r < m_math->rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < m_math->columnCount(); ++c) {
            if (!dbgCheckMath->isColumnHidden(c))
                values << m_math->index(r, c).data(Qt::EditRole);
        }
        table.rows.push_back(values);
    }
    // The grid file always takes the same fixed name in the working directory.
    const QString path = QDir(m_settings.WorkingDir).filePath(QString::fromLatin1(kGridFileName));
    if (guarded(m_ui, [&] { WriteGridWorkbook(path, table); }))
        m_ui.status(QStringLiteral("Записан файл ") + QDir::toNativeSeparators(path));
}

void TfrmSmeta::butBaseToExcelClick()
{
    // The check workbook's path is built from the working directory and the name of the estimate
    // file that was opened.
    const QString path = CheckWorkbookPath(m_settings.WorkingDir, m_check.stFileName());
    // The grids are not redrawn row by row while the workbook is written.
    dbgCheckMath->setUpdatesEnabled(false);
    dbgCheckBase->setUpdatesEnabled(false);
    const bool written =
        guarded(m_ui, [&] { WriteCheckWorkbook(path, m_check.mtbCheckMath(), m_check.mtbCheckBase(), m_ui); });
    // Updates come back on whether or not writing succeeded, because guarded() reports a failure
    // through its result and the code carries on to here.
    dbgCheckMath->setUpdatesEnabled(true);
    dbgCheckBase->setUpdatesEnabled(true);
    // The workbook is opened only when writing succeeded.
    if (written)
        m_openFile(path);
}

} // namespace verdix
