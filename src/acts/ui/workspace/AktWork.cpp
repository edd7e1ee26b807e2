/*
 * Builds and runs one project's acts workspace: a tool bar above a splitter. The left side has
 * tabs for the objects tree, the months grid and the contract tree; the right side holds the acts
 * tree, the information page and the report buttons. The constructor builds the widgets and models
 * first, then creates the four controllers, then opens the project's database and fills the views,
 * so the controllers exist before any loading code reaches them. The widget keeps the project's
 * info, its connection, its calendar and the current object; the views and reports controllers are
 * kept for calls from here.
 */
#include "acts/ui/workspace/AktWork.h"

#include "acts/ui/workspace/AktWorkMonthController.h"
#include "acts/ui/workspace/AktWorkProjectController.h"
#include "acts/ui/workspace/AktWorkReportsController.h"
#include "acts/ui/workspace/AktWorkViewsController.h"

#include "acts/AktMonths.h"
#include "acts/AktTreeModel.h"
#include "acts/AktWorkCommands.h"
#include "acts/DMWork.h"
#include "acts/registers/AktStroykaRegister.h"
#include "common/ErrorBoundary.h"
#include "common/ui/ColumnFit.h"
#include "common/ui/GridFooter.h"
#include "common/ui/ToolAction.h"
#include "reports/ResultFiles.h"
#include "reports/ui/PdfButton.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A command added to the bar.
QAction *toolAction(QToolBar *bar, const char *name, const QString &hint, const QString &caption)
{
    // newToolAction makes the action and this helper puts it on the bar, so the bar's order
    // follows the order of the calls in buildToolBar.
    QAction *action = newToolAction(bar, name, hint, caption);
    bar->addAction(action);
    return action;
}

QLineEdit *readOnlyEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

QPushButton *reportButton(const char *name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TfrmAktWork::TfrmAktWork(const AktStroyInfoRec &info, const db::ConnectionParams &workParams, TfmDM &dm,
                         UserInteraction &ui, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_ui(ui), m_info(info)
{
    setObjectName(QStringLiteral("frmAktWork"));
    // Every count of the workspace and its views takes the coefficients as stored then.
    m_info.storedKoof = [&dm, kod = info.iKodAktStroyka] { return ReadAktKoof(*dm.ibdbSmeta(), kod); };
    buildToolBar();

    m_obektTree = new AktTreeModel(this);
    m_aktView = new AktTreeModel(this);
    // The three columns hold the month's key, its year name and its month name; reloadMonths fills
    // them.
    m_months = new QStandardItemModel(0, 3, this);
    m_months->setHorizontalHeaderLabels({QStringLiteral("КОД"), QStringLiteral("ГОД"), QStringLiteral("МЕСЯЦ")});

    pcObekt = new QTabWidget;
    pcObekt->setObjectName(QStringLiteral("pcObekt"));
    dbtvObekt = new QTreeView;
    dbtvObekt->setObjectName(QStringLiteral("dbtvObekt"));
    dbtvObekt->setModel(m_obektTree);
    dbgrMonth = new QTableView;
    dbgrMonth->setObjectName(QStringLiteral("dbgrMonth"));
    dbgrMonth->setModel(m_months);
    dbgrMonth->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrMonth->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrMonth->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrMonth->verticalHeader()->hide();
    tvDogovor = new QTreeWidget;
    tvDogovor->setObjectName(QStringLiteral("tvDogovor"));
    tvDogovor->setHeaderHidden(true);
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{dbtvObekt, dbgrMonth, tvDogovor})
        fitColumns(view);
    pcObekt->addTab(dbtvObekt, QStringLiteral("Объекты"));
    pcObekt->addTab(dbgrMonth, QStringLiteral("Месяцы"));
    pcObekt->addTab(tvDogovor, QStringLiteral("Договор"));

    pcAkt = new QTabWidget;
    pcAkt->setObjectName(QStringLiteral("pcAkt"));
    dbtvAkt = new QTreeView;
    dbtvAkt->setObjectName(QStringLiteral("dbtvAkt"));
    dbtvAkt->setModel(m_aktView);
    fitColumns(dbtvAkt);
    pcAkt->addTab(dbtvAkt, QStringLiteral("Акты"));
    pcAkt->addTab(buildInfoPage(), QStringLiteral("Информация"));

    auto *right = new QWidget;
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(pcAkt, 1);
    rightColumn->addWidget(buildReportPanel());
    m_split = new QSplitter;
    m_split->addWidget(pcObekt);
    m_split->addWidget(right);
    // On resizes the right side gets three times the stretch of the left; showEvent sets the first
    // split.
    m_split->setStretchFactor(1, 3);
    auto *column = new QVBoxLayout(this);
    column->addWidget(tbAktWork);
    column->addWidget(m_split, 1);

    // The controllers are created after all widgets and before openWork. reloadMonths ends in
    // updateMonthActions, which asks m_views for its count, and aktViewClicked and the last line
    // of this constructor use m_reports.
    m_views = new AktWorkViewsController(*this);
    m_reports = new AktWorkReportsController(*this);
    new AktWorkMonthController(*this);
    new AktWorkProjectController(*this);
    connect(dbtvAkt, &QTreeView::clicked, this, &TfrmAktWork::aktViewClicked);
    // When the connection fails, the trees and the grid stay empty, but the contract panel and the
    // information page are still filled from m_info.
    openWork(workParams);
    fillDogovorPanel();
    fillInfoPage();
    m_reports->CheckResultFiles();
}

void TfrmAktWork::showEvent(QShowEvent *event)
{
    // The objects tree gets a quarter of the first width shown, room for its names.
    if (!m_placed) {
        m_placed = true;
        // Example: a splitter 800 wide gives the left side 200 and the right side 800 minus the
        // handle minus 200.
        const int left = m_split->width() / 4;
        m_split->setSizes({left, m_split->width() - m_split->handleWidth() - left});
    }
    QWidget::showEvent(event);
}

TfrmAktWork::~TfrmAktWork()
{
    // destroyAll runs in the destructor body, before any member of this widget is destroyed.
    m_views->destroyAll();
}

void TfrmAktWork::buildToolBar()
{
    tbAktWork = new QToolBar;
    tbAktWork->setObjectName(QStringLiteral("tbAktWork"));
    actCountStroykaF3 = toolAction(tbAktWork, "actCountStroykaF3", QStringLiteral("Расчет Ф3 по стройке"),
                                   QStringLiteral("Ф3 стройки"));
    actCountObektF3 = toolAction(tbAktWork, "actCountObektF3", QStringLiteral("Расчет Ф3 по объекту"),
                                 QStringLiteral("Ф3 объекта"));
    actCountSvodTrud = toolAction(tbAktWork, "actCountSvodTrud", QStringLiteral("Сводная по затратам труда"),
                                  QStringLiteral("Свод труда"));
    tbAktWork->addSeparator();
    actNewMonth = toolAction(tbAktWork, "actNewMonth", QStringLiteral("Новый месяц"), QStringLiteral("Новый месяц"));
    actDeleteMonth = toolAction(tbAktWork, "actDeleteMonth", QStringLiteral("Удалить месяц"),
                                QStringLiteral("Удалить месяц"));
    tbAktWork->addSeparator();
    actOpenSmeta = toolAction(tbAktWork, "actOpenSmeta", QStringLiteral("Открыть смету и акты по ней"),
                              QStringLiteral("Открыть смету"));
    actOpenAllSmeta = toolAction(tbAktWork, "actOpenAllSmeta", QStringLiteral("Открыть все сметы и акты по ним"),
                                 QStringLiteral("Открыть все"));
    actCloseSmeta = toolAction(tbAktWork, "actCloseSmeta", QStringLiteral("Закрыть смету"),
                               QStringLiteral("Закрыть смету"));
    actCloseAllSmeta = toolAction(tbAktWork, "actCloseAllSmeta", QStringLiteral("Закрыть все сметы"),
                                  QStringLiteral("Закрыть все"));
    actDeleteSmeta = toolAction(tbAktWork, "actDeleteSmeta", QStringLiteral("Удалить смету из объекта "),
                                QStringLiteral("Удалить смету"));
    tbAktWork->addSeparator();
    actDogovor = toolAction(tbAktWork, "actDogovor", QStringLiteral("Договор"), QStringLiteral("Договор"));
    actIData = toolAction(tbAktWork, "actIData", QStringLiteral("Исходные данные"), QStringLiteral("Исходные данные"));
    // Opening or deleting an estimate waits until an estimate row is clicked in the acts view.
    actOpenSmeta->setEnabled(false);
    actDeleteSmeta->setEnabled(false);
}

QWidget *TfrmAktWork::buildInfoPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsInfo"));
    auto *form = new QFormLayout(page);
    edStrNum = readOnlyEdit("edStrNum");
    edStrName = readOnlyEdit("edStrName");
    edDogNum = readOnlyEdit("edDogNum");
    edDogDate = readOnlyEdit("edDogDate");
    edStroykaName = readOnlyEdit("edStroykaName");
    edOrganZak = readOnlyEdit("edOrganZak");
    edOrganGen = readOnlyEdit("edOrganGen");
    edDogSumma = readOnlyEdit("edDogSumma");
    form->addRow(QStringLiteral("Номер"), edStrNum);
    form->addRow(QStringLiteral("Наименование"), edStrName);
    form->addRow(QStringLiteral("Номер договора"), edDogNum);
    form->addRow(QStringLiteral("Дата договора"), edDogDate);
    form->addRow(QStringLiteral("Стройка"), edStroykaName);
    form->addRow(QStringLiteral("Заказчик"), edOrganZak);
    form->addRow(QStringLiteral("Подрядчик"), edOrganGen);
    form->addRow(QStringLiteral("Сумма договора"), edDogSumma);
    return page;
}

QWidget *TfrmAktWork::buildReportPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnReports"));
    auto *reportRow = new QHBoxLayout(panel);
    butF3ViewObekt = reportButton("butF3ViewObekt", QStringLiteral("Ф3 по объекту"));
    butF3ViewStroyka = reportButton("butF3ViewStroyka", QStringLiteral("Ф3 по стройке"));
    butTrudViewStroyka = reportButton("butTrudViewStroyka", QStringLiteral("Свод затрат труда рабочих"));
    // Each view button is paired with a PDF button named after it with View replaced by Pdf, so
    // butF3ViewObekt gets butF3PdfObekt.
    const std::pair<QPushButton *, int> views[] = {
        {butF3ViewObekt, ReportF3Obekt}, {butF3ViewStroyka, ReportF3Stroyka}, {butTrudViewStroyka, ReportTrud}};
    for (const auto &[view, kind] : views) {
        reportRow->addWidget(view);
        // kind is copied into the lambda because a structured binding can't be captured before
        // C++20. The lambda asks the reports controller for the file only when it is called.
        reportRow->addWidget(MakePdfButton(view, view->objectName().replace(QLatin1String("View"), QLatin1String("Pdf")),
                                           [this, kind = kind] { return m_reports->resultFile(kind); }, m_ui));
    }
    reportRow->addStretch();
    return panel;
}

void TfrmAktWork::openWork(const db::ConnectionParams &workParams)
{
    // A copy of the settings in which the database is swapped for the project's own stDir.
    db::ConnectionParams params = workParams;
    params.database = m_info.stDir;
    m_work = ConnectAktWork(params, m_ui, m_info.WorkingDir);
    // With no connection or no reference database, nothing is read and the views stay empty.
    if (!m_work || !m_dm.ibdbSprav())
        return;
    guarded(m_ui, [&] {
        // The calendar is read first because the objects tree, the months grid and the acts view
        // all take it for their names.
        m_calendar = AktCalendar::read(*m_dm.ibdbSprav());
        m_info.KolRound = ReadKolRound(*m_work);
        m_obektTree->setNodes(AktTree::ReadObektTree(*m_work, m_calendar));
        dbtvObekt->expandToDepth(0);
        reloadMonths();
        rebuildAktView();
    });
}

AktWorkContext TfrmAktWork::context()
{
    // The connection must be open here, since m_work is dereferenced.
    return {*m_work, m_calendar, m_ui};
}

void TfrmAktWork::reloadMonths()
{
    // The grid is emptied first, so repeated calls don't stack rows.
    m_months->removeRows(0, m_months->rowCount());
    for (const AktMonthRow &month : AktMonths::list(*m_work)) {
        auto *kod = new QStandardItem(QString::number(month.KOD));
        // The key is kept as an int in UserRole, and currentMonthKey reads it from there rather
        // than from the text.
        kod->setData(month.KOD, Qt::UserRole);
        // A month code of 0 shows as "-" instead of a month name.
        m_months->appendRow(
            {kod, new QStandardItem(m_calendar.yearName(month.KOD_YEAR)),
             new QStandardItem(month.KOD_MONTH ? m_calendar.monthName(month.KOD_MONTH) : QStringLiteral("-"))});
    }
    // When there is at least one month, the last one listed becomes current.
    if (m_months->rowCount() > 0)
        dbgrMonth->selectRow(m_months->rowCount() - 1);
    updateMonthActions();
}

void TfrmAktWork::rebuildAktView()
{
    // The command runs before the read, so the view is read after whatever it writes.
    CreateMissingAktsCommand(context());
    AktViewRows view = AktTree::ReadAktView(*m_work, m_calendar);
    m_aktView->setNodes(std::move(view.nodes), std::move(view.months));
    dbtvAkt->expandAll();
}

void TfrmAktWork::fillDogovorPanel()
{
    // The tree is cleared first because setDogovor calls this again.
    tvDogovor->clear();
    const auto category = [&](const QString &title, const QStringList &items) {
        auto *top = new QTreeWidgetItem(tvDogovor, {title});
        for (const QString &item : items)
            new QTreeWidgetItem(top, {item});
        // Each category starts collapsed.
        top->setExpanded(false);
    };
    const DogovorInfoRec &dog = m_info.Dog;
    category(QStringLiteral("Договор"), {QStringLiteral("Номер: ") + dog.DogNum, QStringLiteral("Дата: ") + dog.DogDate,
                                         QStringLiteral("Стройка: ") + dog.StroykaName});
    const auto organ = [](const OrganInfoRec &o) {
        return QStringList{QStringLiteral("Наименование:") + o.Name, QStringLiteral("Адрес:") + o.Adres,
                           QStringLiteral("Тел.:") + o.Telefon,      QStringLiteral("Банк:") + o.Bank,
                           QStringLiteral("МФО:") + o.MFO,           QStringLiteral("РС:") + o.RS,
                           QStringLiteral("ИНН:") + o.INN,           QStringLiteral("ОКЭД:") + o.OKONX,
                           QStringLiteral("Код НДС:") + o.NDS_INN};
    };
    category(QStringLiteral("Заказчик"), organ(m_info.OrganZak));
    category(QStringLiteral("Подрядчик"), organ(m_info.OrganGen));
}

void TfrmAktWork::fillInfoPage()
{
    edStrNum->setText(m_info.StrNum);
    edStrName->setText(m_info.StrName);
    edDogNum->setText(m_info.Dog.DogNum);
    edDogDate->setText(m_info.Dog.DogDate);
    edStroykaName->setText(m_info.Dog.StroykaName);
    edOrganZak->setText(m_info.OrganZak.Name);
    edOrganGen->setText(m_info.OrganGen.Name);
    // The contract sum is stored as a decimal and is shown through Money in the grids' money
    // format.
    edDogSumma->setText(GridMoneyText(Money::fromDecimal(m_info.Dog.Summa)));
}

void TfrmAktWork::InitAktInfo(ExcelAktInfoRec &info) const
{
    ::InitAktInfo(info, m_info, m_obekt);
}

int TfrmAktWork::currentMonthKey() const
{
    const QModelIndex current = dbgrMonth->currentIndex();
    // The key comes from column 0's UserRole in the current row, whichever column is current.
    return current.isValid() ? m_months->item(current.row(), 0)->data(Qt::UserRole).toInt() : 0;
}

void TfrmAktWork::updateMonthActions()
{
    // Deleting a month needs at least one month, and closing needs at least one open estimate
    // view.
    actDeleteMonth->setEnabled(m_months->rowCount() > 0);
    actCloseSmeta->setEnabled(m_views->count() > 0);
    actCloseAllSmeta->setEnabled(m_views->count() > 0);
}

void TfrmAktWork::aktViewClicked(const QModelIndex &index)
{
    // Both estimate actions are switched off first, so clicking anything but a level 2 node, or
    // nothing, leaves them off.
    actOpenSmeta->setEnabled(false);
    actDeleteSmeta->setEnabled(false);
    if (!index.isValid())
        return;
    const AktTreeNode &node = m_aktView->node(index);
    // A level 1 node becomes the current object, and the result files are checked again for it.
    if (node.LEVEL == 1) {
        m_obekt = {node.KOD, node.NUM, node.NAME};
        m_reports->CheckResultFiles();
    }
    // Only level 2 nodes enable opening and deleting an estimate.
    if (node.LEVEL == 2) {
        actOpenSmeta->setEnabled(true);
        actDeleteSmeta->setEnabled(true);
    }
}

int TfrmAktWork::smetaViewCount() const
{
    return m_views->count();
}

const AktSmetaInfoRec &TfrmAktWork::smetaViewInfo(int i) const
{
    return m_views->info(i);
}

bool TfrmAktWork::CreateAktSmetaTabSheet(int iKodSmeta)
{
    return m_views->CreateAktSmetaTabSheet(iKodSmeta);
}

void TfrmAktWork::reloadCalendar()
{
    // Only the calendar is read again; names already shown keep their text until the views are
    // reloaded.
    m_calendar = AktCalendar::read(*m_dm.ibdbSprav());
}

void TfrmAktWork::setDogovor(const AktStroykaDogovor &value)
{
    // Number and name come from the register row; FillAktDogovor then fills the contract, and both
    // panels are rebuilt from m_info.
    m_info.StrNum = value.NUM;
    m_info.StrName = value.NAME;
    FillAktDogovor(m_dm, m_info, value.KOD_DOGOVOR);
    fillDogovorPanel();
    fillInfoPage();
}
