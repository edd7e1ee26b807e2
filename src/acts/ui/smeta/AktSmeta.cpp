/*
 * Builds the workspace of one act estimate: a header with the object and estimate names, the four
 * fixed tabs "Смета", "Ресурсы", "Свод" and "М29", and one tab for each act month. The datasets
 * come from AktSmetaSets, opened before the tabs are built; the tab builders set captions, visible
 * fields and footers on them. Buttons on the tabs call the edit controller (count, replace a rate,
 * edit mode) or the summary controller (summary, M29, file output). Month tabs follow the four
 * fixed tabs and are limited by MaxPages.
 */
#include "acts/ui/smeta/AktSmeta.h"

#include "acts/AktCalendar.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonths.h"
#include "acts/AktSmetaHeader.h"
#include "acts/AktSmetaSets.h"
#include "acts/AktSmetaSums.h"
#include "acts/ui/month/AktMonth.h"
#include "acts/ui/smeta/AktSmetaEditController.h"
#include "acts/ui/smeta/AktSmetaSvodController.h"
#include "acts/ui/smeta/AktSvodModel.h"
#include "acts/ui/smeta/M29ClassModel.h"
#include "acts/ui/smeta/TipColourModel.h"
#include "calc/CountFun.h"
#include "calc/M29Fill.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/ui/DataGrid.h"
#include "common/ui/GridFooter.h"
#include "common/ui/TwoLevelHeader.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Stacks a toolbar, a body that takes all spare height and an optional bottom strip, without
// margins.
QWidget *withToolBar(QToolBar *bar, QWidget *body, QWidget *bottom = nullptr)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(body, 1);
    if (bottom)
        layout->addWidget(bottom);
    return page;
}

} // namespace

TfrmAktSmeta::TfrmAktSmeta(const AktSmetaInfoRec &info, const AktCalendar &calendar, const TfmDMBaseNorm *base,
                           UserInteraction &ui, QWidget *parent)
    : QWidget(parent), m_sets(std::make_unique<AktSmetaSets>(*info.ibdb, info.iKodSmeta)),
      ibAktRab(m_sets->ibAktRab.get()), ibAktRes(m_sets->ibAktRes.get()), ibAktMat(m_sets->ibAktMat.get()),
      ibM29_1(m_sets->ibM29_1.get()),
      mtbSvodRab(new AktSvodModel(this)), lbObekt(new QLabel), lbSmeta(new QLabel), lbMatTip(new QLabel),
      lbM29Year(new QLabel), pcAktSmeta(new QTabWidget), m_info(info), m_calendar(calendar), m_base(base), m_ui(ui),
      m_edit(new AktSmetaEditController(*this)), m_svod(new AktSmetaSvodController(*this))
{
    setObjectName(QStringLiteral("frmAktSmeta"));
    lbObekt->setObjectName(QStringLiteral("lbObekt"));
    lbSmeta->setObjectName(QStringLiteral("lbSmeta"));
    lbMatTip->setObjectName(QStringLiteral("lbMatTip"));
    lbM29Year->setObjectName(QStringLiteral("lbM29Year"));
    pcAktSmeta->setObjectName(QStringLiteral("pcAktSmeta"));

    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("plTop"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->addWidget(new QLabel(QStringLiteral("ОБЪЕКТ:")));
    topLayout->addWidget(lbObekt, 1);
    topLayout->addWidget(new QLabel(QStringLiteral("СМЕТА:")));
    topLayout->addWidget(lbSmeta, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(pcAktSmeta, 1);

    // The estimate header and the datasets are read before any tab is built, since the page
    // builders use those datasets; a failure is handled by guarded and the tabs are still built.
    guarded(m_ui, [&] {
        InitAktInfo();
        OpenIB();
    });
    pcAktSmeta->addTab(smetaPage(), QStringLiteral("Смета"));
    pcAktSmeta->addTab(resursPage(), QStringLiteral("Ресурсы"));
    pcAktSmeta->addTab(svodPage(), QStringLiteral("Свод"));
    pcAktSmeta->addTab(m29Page(), QStringLiteral("М29"));
    // Totals are recounted with the project's current coefficient once the tabs exist.
    guarded(m_ui, [&] { CountNewSmetaTotals(*m_info.ibdb, m_info.iKodSmeta, m_info.Str.currentKoof(), m_ui); });
    // Index 2 is "Свод", the third tab added.
    pcAktSmeta->setCurrentIndex(2);
    // The summary is built once on opening; its "Обновить" button calls the same method with true.
    m_svod->CreateAktSvod(false);
    // m_excelInfo is filled by InitAktInfo; when that failed, the labels show its default values.
    lbObekt->setText(m_excelInfo.ObjectName);
    lbSmeta->setText(m_excelInfo.SmetaName);
    guarded(m_ui, [&] {
        // Month tabs are added after the four fixed ones, and each new tab becomes current, so the
        // last month tab ends up current when any exist.
        openMonthTabs();
        showM29Year(M29YearCode(*m_info.ibdb));
    });
}

TfrmAktSmeta::~TfrmAktSmeta() = default;

void TfrmAktSmeta::InitAktInfo()
{
    const AktSmetaHeader smeta = ReadAktSmetaHeader(*m_info.ibdb, m_info.iKodSmeta);
    // The Excel header joins the register row's key, number and name with the estimate header just
    // read.
    m_excelInfo = SmetaExcelInfo(m_info.Str.iKodAktStroyka, m_info.Str.StrNum, m_info.Str.StrName, smeta);
}

void TfrmAktSmeta::OpenIB()
{
    m_sets->open();
}

void TfrmAktSmeta::openMonthTabs()
{
    for (const SmetaAktRow &akt : AktMonths::aktsOf(*m_info.ibdb, m_info.iKodSmeta)) {
        // The tab title part is the month name and the year name joined by a space; pcIndex is set
        // again from the count in CreateAktMonthTabSheet.
        AktMonthInfoRec month{akt.KOD, akt.KOD_AKT_YEAR, akt.KOD_AKT_MONTH, akt.NUM,
                              m_calendar.monthName(akt.KOD_MONTH) + u' ' + m_calendar.yearName(akt.KOD_YEAR),
                              pcAktSmeta->count()};
        CreateAktMonthTabSheet(month);
    }
}

bool TfrmAktSmeta::CreateAktMonthTabSheet(AktMonthInfoRec info)
{
    // With the four fixed tabs and MaxPages 20, at most 16 month tabs fit; further acts are
    // skipped.
    if (pcAktSmeta->count() >= MaxPages)
        return false;
    // The count before addTab is the index the tab receives.
    info.pcIndex = pcAktSmeta->count();
    m_months.push_back(info);
    auto *sheet = new TfrmAktMonth(*m_info.ibdb, m_info.Str, info.iKodAkt, m_ui);
    // Names are numbered from 1 by the list size after the push, e.g. the third month tab is
    // tsAktMonth3.
    sheet->setObjectName(QStringLiteral("tsAktMonth%1").arg(m_months.size()));
    pcAktSmeta->addTab(sheet, info.AktNum + u' ' + info.AktName);
    pcAktSmeta->setCurrentIndex(info.pcIndex);
    return true;
}

void TfrmAktSmeta::showM29Year(int yearCode)
{
    lbM29Year->setText(QStringLiteral("Год: ") + m_calendar.yearName(yearCode));
}

void TfrmAktSmeta::setResultOpener(std::function<void(const QString &)> opener)
{
    m_svod->setResultOpener(std::move(opener));
}

QToolButton *TfrmAktSmeta::toolButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

QWidget *TfrmAktSmeta::smetaPage()
{
    auto *bar = new QToolBar;
    auto *count = toolButton(QStringLiteral("butCountSmeta"), QStringLiteral("Расчитать"),
                             QStringLiteral("Расчитать смету"));
    auto *replace = toolButton(QStringLiteral("butReplaceRate"), QStringLiteral("Заменить расценку"),
                               QStringLiteral("Заменить расценку на другую"));
    butEditSmeta = toolButton(QStringLiteral("butEditSmeta"), QStringLiteral("Редактировать"),
                              QStringLiteral("Редактировать смету"));
    // Checkable, so clicked carries the new checked state and EditSmeta is told whether editing is
    // on or off.
    butEditSmeta->setCheckable(true);
    for (QToolButton *b : {count, replace, butEditSmeta})
        bar->addWidget(b);
    connect(count, &QToolButton::clicked, this, [this] { m_edit->CountSmeta(); });
    connect(replace, &QToolButton::clicked, this, [this] { m_edit->ReplaceRate(); });
    connect(butEditSmeta, &QToolButton::clicked, this, [this](bool on) { m_edit->EditSmeta(on); });

    dbgrAktRab = newDataGrid(QStringLiteral("dbgrAktRab"), ibAktRab, new TipColourModel(ibAktRab, this));
    ibAktRab->setCaption(QStringLiteral("KODV"), QStringLiteral("Опр."));
    ibAktRab->setCaption(QStringLiteral("NAME"), QStringLiteral("Наименование"));
    showFields(dbgrAktRab, ibAktRab, {"NUM", "KODV", "TIP", "KODE", "NAME", "KODI", "KOL", "PRICE", "SUMMA"});
    // The footer asks for its text through sumFooter, so a failed sum leaves it blank rather than
    // failing.
    auto *rabFooter = new GridFooter(dbgrAktRab, [this] {
        return sumFooter(ibAktRab, [this] { return AktRabSumma(*m_info.ibdb, m_info.iKodSmeta); });
    });
    connect(ibAktRab, &DataSet::errorOccurred, this, [this](const QString &message) { m_ui.error(message); });
    ibAktRes->setCaption(QStringLiteral("KODV"), QStringLiteral("Опр."));
    ibAktRes->setCaption(QStringLiteral("NAME"), QStringLiteral("Наименование ресурса"));
    QTableView *res = newDataGrid(QStringLiteral("dbgrAktRes"), ibAktRes);
    showFields(res, ibAktRes,
               {"KOD_AKT_MAT", "KODR", "KODM", "KODV", "NAME", "KODI", "NORMAR", "RASHOD", "PRICE", "SUMMA"});
    res->setStyleSheet(QStringLiteral("QTableView { color: darkgreen; }"));
    connect(ibAktRab, &DataSet::currentRowChanged, this, [this] {
        guarded(m_ui, [&] {
            // The rate type under the grid follows the current line: KODV with spaces trimmed and
            // the line's NUM give a class, shown by name.
            const QString kodv = ibAktRab->text(QStringLiteral("KODV")).trimmed();
            lbMatTip->setText(ClassToName(KodVToClass(kodv, ibAktRab->text(QStringLiteral("NUM")))));
        });
    });
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    // The lines grid takes three parts of the height and the resources grid one.
    layout->addWidget(withFooter(dbgrAktRab, rabFooter), 3);
    layout->addWidget(res, 1);
    auto *bottom = new QWidget;
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addWidget(new QLabel(QStringLiteral("ТИП РАСЦЕНКИ:")));
    bottomLayout->addWidget(lbMatTip, 1);
    return withToolBar(bar, body, bottom);
}

QWidget *TfrmAktSmeta::resursPage()
{
    const QStringList fields{"KODR", "KODM", "KODV", "NAME", "KODI", "KOL", "PRICE", "SUMMA"};
    const QStringList captions{"РЕСУРС", "ОБОСНОВАНИЕ", "ОПР.", "НАИМЕНОВАНИЕ", "ЕД.ИЗМ.", "КОЛ-ВО", "ЦЕНА", "СУММА"};
    // Fields and captions are paired by index; both lists hold eight entries.
    for (qsizetype i = 0; i < fields.size(); ++i)
        ibAktMat->setCaption(fields[i], captions[i]);
    QTableView *grid = newDataGrid(QStringLiteral("dbgrAktMat"), ibAktMat);
    showFields(grid, ibAktMat, fields);
    connect(ibAktMat, &DataSet::errorOccurred, this, [this](const QString &message) { m_ui.error(message); });
    return withFooter(grid, new GridFooter(grid, [this] {
                          return sumFooter(ibAktMat, [this] { return AktMatSumma(*m_info.ibdb, m_info.iKodSmeta); });
                      }));
}

QWidget *TfrmAktSmeta::svodPage()
{
    auto *bar = new QToolBar;
    auto *refresh = toolButton(QStringLiteral("butSvodRefresh"), QStringLiteral("Обновить"),
                               QStringLiteral("Обновить сводный расчет"));
    auto *file = toolButton(QStringLiteral("butSvodFile"), QStringLiteral("В файл"),
                            QStringLiteral("Отправить в файл"));
    bar->addWidget(refresh);
    bar->addWidget(file);
    connect(refresh, &QToolButton::clicked, this, [this] { m_svod->CreateAktSvod(true); });
    connect(file, &QToolButton::clicked, this, [this] { m_svod->SendSvodToFile(); });
    auto *grid = new QTableView;
    grid->setObjectName(QStringLiteral("dbgrSvodRab"));
    grid->setModel(mtbSvodRab);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    TwoLevelHeader::install(grid);
    // One width for each of the nine summary columns.
    const int widths[] = {50, 50, 80, 20, 300, 50, 100, 100, 100};
    for (int c = 0; c < 9; ++c)
        setColumnWidth(grid->horizontalHeader(), c, widths[c]);
    // The summary footer texts come from the summary model, not from a dataset sum.
    return withToolBar(bar, withFooter(grid, new GridFooter(grid, [this] { return mtbSvodRab->footerTexts(); })));
}

QWidget *TfrmAktSmeta::m29Page()
{
    auto *bar = new QToolBar;
    auto *refresh = toolButton(QStringLiteral("butM29Refresh"), QStringLiteral("Обновить"),
                               QStringLiteral("Обновить сводный расчет"));
    auto *file = toolButton(QStringLiteral("butM29File"), QStringLiteral("В файл"), QStringLiteral("Отправить в файл"));
    bar->addWidget(refresh);
    bar->addWidget(file);
    connect(refresh, &QToolButton::clicked, this, [this] { m_svod->FillM29(); });
    connect(file, &QToolButton::clicked, this, [this] { m_svod->SendSvodToFile(); });

    const QString norm = QStringLiteral("Норма расхода материалов на ед.изм. работ (конструкт.элемента)\n");
    const QList<std::pair<const char *, QString>> titles{
        {"KOD_STROKA", QStringLiteral("Код строки")},
        {"NAME_WORK_MAT", QStringLiteral("Наименование видов работ, конструктивных элементов и материалов")},
        {"KOD_VID_RAB", QStringLiteral("Код вида работ конструктивного элемента")},
        {"GAUGE_NAME", QStringLiteral("Ед.изм.")},
        {"OBOSN_P_NORM", QStringLiteral("Обоснование производственных норм расхода материалов")},
        {"NORMA_RASHOD", norm + u'-'},
        {"KOD_RASHOD", norm + QStringLiteral("Код")},
        {"KOL_RABOT", QStringLiteral("Объем работ и нормативная потребность материалов на объект")},
        {"KOL_RABOT_YEAR", QStringLiteral("В том числе объе фактически выполненных работ на начало отчетного года")}};
    for (const auto &[field, title] : titles)
        ibM29_1->setCaption(QString::fromLatin1(field), title);
    const QLocale russian(QLocale::Russian);
    // Each month column takes the Russian standalone month name in lower case, e.g. m = 1 gives
    // "январь" on the second header line.
    for (int m = 1; m <= 12; ++m)
        ibM29_1->setCaption(QStringLiteral("KOL_RABOT_M%1").arg(m),
                            QStringLiteral("Объем выполненных работ и нормативный расход материалов по месяцам\n") +
                                russian.standaloneMonthName(m).toLower());
    const QStringList readOnly{"KOD",          "KOD_AKT_SMETA", "KOD_STROKA", "NAME_WORK_MAT", "GAUGE_NAME",
                               "OBOSN_P_NORM", "NORMA_RASHOD",  "KOD_RASHOD", "KODV",          "KOL_RABOT_M3"};
    for (const QString &field : readOnly)
        ibM29_1->setReadOnly(field);
    QTableView *grid = newDataGrid(QStringLiteral("dbgrM29_1"), ibM29_1, new M29ClassModel(ibM29_1, this));
    // Editing starts only on a double-click or the edit key, not on typing.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    QStringList shown;
    for (const auto &[field, title] : titles)
        shown << QString::fromLatin1(field);
    for (int m = 1; m <= 12; ++m)
        shown << QStringLiteral("KOL_RABOT_M%1").arg(m);
    TwoLevelHeader::install(grid);
    showFields(grid, ibM29_1, shown);
    // Two lines of text to a row.
    grid->setWordWrap(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is two line spacings plus 6 pixels, so every row shows two wrapped lines.
    grid->verticalHeader()->setDefaultSectionSize(2 * grid->fontMetrics().lineSpacing() + 6);
    connect(ibM29_1, &DataSet::errorOccurred, this, [this](const QString &message) { m_ui.error(message); });

    // Ten columns: two descriptive ones plus four for each of the two periods below.
    auto *second = new QTableWidget(0, 10);
    second->setObjectName(QStringLiteral("dbgrM29_2"));
    QStringList secondTitles{QStringLiteral("Наименование материалов, конструкций и изделий"),
                             QStringLiteral("Ед.изм.")};
    for (const QString &period : {QStringLiteral("Итого на начало года"), QStringLiteral("Январь")})
        secondTitles << period + QStringLiteral("\nРасход по производственным нормам")
                     << period + QStringLiteral("\nРасход фактический")
                     << period + QStringLiteral("\nЭономия (-) Перерасход (+) прови производственных норм")
                     << period + QStringLiteral("\nСписать на себестоимость");
    TwoLevelHeader::install(second);
    second->setHorizontalHeaderLabels(secondTitles);

    auto *first = new QWidget;
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    firstLayout->addWidget(lbM29Year);
    firstLayout->addWidget(grid, 1);
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pcM29"));
    tabs->addTab(first, QStringLiteral("1.Нормативная потребность"));
    tabs->addTab(second, QStringLiteral("2. Сопоставление фактического расхода"));
    return withToolBar(bar, tabs);
}

QHash<int, QString> TfrmAktSmeta::sumFooter(const DataSet *dataSet, const std::function<Money()> &sum)
{
    QHash<int, QString> texts;
    // The key is the SUMMA column's index; when reading the sum fails, guarded handles it and the
    // hash stays empty.
    guarded(m_ui, [&] { texts.insert(dataSet->fieldIndex(QStringLiteral("SUMMA")), GridMoneyText(sum())); });
    return texts;
}
