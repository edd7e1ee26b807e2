/*
 * Builds the month view of one act. It has a tool bar of command actions, a row of result file
 * buttons with their PDF companions, and two tabs: the act's lines over their resources, and the
 * materials. The three models share the work connection and the act key. The lines and reports
 * controllers are created last because they take the finished form. The constructor then loads the
 * lines and materials, sets up for the first tab and checks which result files exist.
 */
#include "acts/ui/month/AktMonth.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/AktLinesModel.h"
#include "acts/ui/month/AktMonthLinesController.h"
#include "acts/ui/month/AktMonthReportsController.h"
#include "acts/ui/month/NakopMatModel.h"
#include "acts/ui/month/NakopResModel.h"
#include "calc/ItogStore.h"
#include "common/ErrorBoundary.h"
#include "common/db/StoreTransaction.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/ToolAction.h"
#include "common/ui/TwoLevelHeader.h"
#include "common/ui/TypedValueDelegate.h"
#include "reports/ResultFiles.h"
#include "reports/ui/PdfButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shared grid setup. One whole row is selected at a time, and editing starts on a double-click,
// the platform edit key or typing. Rows are two text lines high plus 4 pixels, so a 15-pixel font
// gives 34-pixel rows. TypedValueDelegate edits the cells, and fitColumns sizes the columns.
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
      m_materials(new NakopMatModel(work, kodAkt, ui, this))
{
    setObjectName(QStringLiteral("frmAktMonth"));
    // The act's whole itog rows are ensured in their own transaction, which is committed before
    // AktExcelInfo reads. If anything throws, guarded reports it, the rest of the lambda
    // (including AktExcelInfo) is skipped, and the form is still built.
    guarded(m_ui, [&] {
        StoreTransaction tx(m_work);
        EnsureWholeItogRows(m_work, ItogOwner::Akt, m_kodAkt);
        tx.commit();
        m_excelInfo = AktExcelInfo(m_work, m_stroy, m_kodAkt);
    });
    auto *layout = new QVBoxLayout(this);
    // buildToolBar and buildResultPanel add to this widget's layout, so the QVBoxLayout has to be
    // set first. buildToolBar also creates actCopyKolSmeta and actCopyOstatok, which buildActTab
    // uses, so it must run before the tabs are built.
    buildToolBar(this);
    buildResultPanel(this);
    pcMonth = new QTabWidget;
    pcMonth->setObjectName(QStringLiteral("pcMonth"));
    pcMonth->addTab(buildActTab(), QStringLiteral("Акт"));
    pcMonth->addTab(buildMatTab(), QStringLiteral("Ресурсы"));
    layout->addWidget(pcMonth, 1);

    // The controllers are made only after every widget, action and model exists, since each one
    // takes the whole form. The loads after them start the view with the lines and materials read
    // and the first tab set up.
    m_linesController = new AktMonthLinesController(*this);
    m_reports = new AktMonthReportsController(*this);
    m_linesController->reloadLines();
    m_materials->reload();
    m_linesController->tabChanged(0);
    m_reports->CheckResultFiles();
}

TfrmAktMonth::~TfrmAktMonth() = default;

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
    // The tool bar shows the actions in this order; the actions themselves are owned by the form.
    for (QAction *a :
         {butCountAll, actCountItog, actSetOstatok, actSetProc, actCopyKolSmeta, actCopyOstatok, actApprovePrice,
          butCountF3, butCountF5, butCountMat, butCountMex, actPriceToWorks, actRecountAll})
        bar->addAction(a);
    host->layout()->addWidget(bar);
}

void TfrmAktMonth::buildResultPanel(QWidget *host)
{
    auto *results = new QWidget;
    results->setObjectName(QStringLiteral("plResult"));
    auto *row = new QHBoxLayout(results);
    row->setContentsMargins(0, 0, 0, 0);
    // Each result button gets a companion PDF button named by replacing View with Pdf, so
    // butF5View gives butF5Pdf. The lambda reads m_reports when it runs, not when it is made;
    // m_reports is set only later in the constructor.
    const auto button = [&](const char *name, const char *text, const char *hint, int kind) {
        auto *b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(hint));
        row->addWidget(b);
        row->addWidget(MakePdfButton(
            b, QString::fromLatin1(name).replace(QLatin1String("View"), QLatin1String("Pdf")),
            [this, kind] { return m_reports->resultFile(kind); }, m_ui));
        return b;
    };
    butF5View = button("butF5View", "Файл Ф5", "Открыть файл Ф5", ReportF5);
    butF3View = button("butF3View", "Файл Ф3", "Открыть файл Ф3", ReportF3);
    butMatView = button("butMatView", "Файл Мат", "Открыть файл Мат", ReportMat);
    butMexView = button("butMexView", "Файл Мех", "Открыть файл Мех", ReportMex);
    row->addStretch();
    host->layout()->addWidget(results);
}

QWidget *TfrmAktMonth::buildActTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAkt"));
    auto *layout = new QVBoxLayout(page);
    dbgrNakopRab = newGrid("dbgrNakopRab", m_lines);
    TwoLevelHeader::install(dbgrNakopRab);
    ColumnFit::of(dbgrNakopRab)->setPreferredWidth(AktLinesModel::colName, 320);
    layout->addWidget(dbgrNakopRab, 3);

    // The resources grid sits under the lines grid, indented 24 pixels on the left. The two grids
    // share the height in a 3 to 2 ratio.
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

    // With a widget-with-children context, F5 and F6 work only while focus is inside a widget the
    // action belongs to, here the lines grid and the tool bar.
    actCopyKolSmeta->setShortcut(Qt::Key_F5);
    actCopyOstatok->setShortcut(Qt::Key_F6);
    actCopyKolSmeta->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actCopyOstatok->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dbgrNakopRab->addAction(actCopyKolSmeta);
    dbgrNakopRab->addAction(actCopyOstatok);
    return page;
}

// The use and not-use resource actions get their own tool bar above the materials grid, which
// takes the rest of the page.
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
    return page;
}
