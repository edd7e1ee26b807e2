/*
 * Builds the estimate view of acts: object and estimate labels above tabs for the estimate, its
 * resources, the summary and the M29 form, followed by one TfrmAktMonth tab per act. The header
 * info is read and the data sets are opened before the pages are added, and the totals are
 * recomputed before the summary is built. Each month tab gets its own frame over the same database
 * and project info, up to MaxPages tabs in all. Summary files are written to the project's result
 * directory and opened through m_opener.
 */
#include "acts/ui/FrameAktSmeta.h"

#include "acts/ui/FrameAktMonth.h"

#include "acts/AktCalendar.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktRateReplace.h"
#include "acts/AktMonths.h"
#include "acts/AktSmetaHeader.h"
#include "acts/AktSmetaSets.h"
#include "acts/ui/AktSvodModel.h"
#include "calc/M29Fill.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/IBFun.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/TfmFindRas.h"
#include "reports/SvodWorkbook.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The ib* pointers refer to data sets owned by m_sets. m_opener opens a written file with the
// desktop's default handler for its type.
TfrmAktSmeta::TfrmAktSmeta(const AktSmetaInfoRec &info, const AktCalendar &calendar, const TfmDMBaseNorm *base,
                           UserInteraction &ui, QWidget *parent)
    : QWidget(parent), m_info(info), m_calendar(calendar), m_base(base), m_ui(ui),
      m_opener([](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }),
      m_sets(std::make_unique<AktSmetaSets>(*info.ibdb, info.iKodSmeta)), ibAktRab(m_sets->ibAktRab.get()),
      ibAktRes(m_sets->ibAktRes.get()), ibAktMat(m_sets->ibAktMat.get()), ibM29_1(m_sets->ibM29_1.get()),
      mtbSvodRab(new AktSvodModel(this)), lbObekt(new QLabel), lbSmeta(new QLabel), lbMatTip(new QLabel),
      lbM29Year(new QLabel), pcAktSmeta(new QTabWidget)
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

    guarded(m_ui, [&] {
        InitAktInfo();
        OpenIB();
    });
    pcAktSmeta->addTab(smetaPage(), QStringLiteral("Смета"));
    pcAktSmeta->addTab(resursPage(), QStringLiteral("Ресурсы"));
    pcAktSmeta->addTab(svodPage(), QStringLiteral("Свод"));
    pcAktSmeta->addTab(m29Page(), QStringLiteral("М29"));
    // The summary is built without rows while tab 2 is current. Each month tab then makes itself
    // current, so with any acts the last one ends up shown; with none, the summary stays current.
    guarded(m_ui, [&] { CountNewSmetaTotals(*m_info.ibdb, m_info.iKodSmeta, m_info.Str.currentKoof(), m_ui); });
    pcAktSmeta->setCurrentIndex(2);
    CreateAktSvod(false);
    lbObekt->setText(m_excelInfo.ObjectName);
    lbSmeta->setText(m_excelInfo.SmetaName);
    guarded(m_ui, [&] {
        openMonthTabs();
        showM29Year(M29YearCode(*m_info.ibdb));
    });
}

TfrmAktSmeta::~TfrmAktSmeta() = default;

// Resets the report header, then fills it from the project info and the estimate header. The codes
// are stored as decimal text.
void TfrmAktSmeta::InitAktInfo()
{
    const AktSmetaHeader smeta = ReadAktSmetaHeader(*m_info.ibdb, m_info.iKodSmeta);
    m_excelInfo = {};
    m_excelInfo.StrKod = QString::number(m_info.Str.iKodAktStroyka);
    m_excelInfo.StrNum = m_info.Str.StrNum;
    m_excelInfo.StrName = m_info.Str.StrName;
    m_excelInfo.ObjectKod = QString::number(smeta.iKodObekt);
    m_excelInfo.ObjectNum = smeta.ObNum;
    m_excelInfo.ObjectName = smeta.ObName;
    m_excelInfo.SmetaKod = QString::number(smeta.iKodSmeta);
    m_excelInfo.SmetaNum = smeta.SmNum;
    m_excelInfo.SmetaName = smeta.SmName;
}

void TfrmAktSmeta::OpenIB()
{
    m_sets->open();
}

// Adds a tab for each act in the order AktMonths returns them, titled by month name and year name
// from the calendar. The pcIndex given here is overwritten when the tab is created.
void TfrmAktSmeta::openMonthTabs()
{
    for (const SmetaAktRow &akt : AktMonths::aktsOf(*m_info.ibdb, m_info.iKodSmeta)) {
        AktMonthInfoRec month{akt.KOD, akt.KOD_AKT_YEAR, akt.KOD_AKT_MONTH, akt.NUM,
                              m_calendar.monthName(akt.KOD_MONTH) + u' ' + m_calendar.yearName(akt.KOD_YEAR),
                              pcAktSmeta->count()};
        CreateAktMonthTabSheet(month);
    }
}

// Returns false once the tab widget holds MaxPages tabs, counting the four fixed pages. For
// example, with the four fixed tabs and two months already open, the next month gets pcIndex 6 and
// the name tsAktMonth3.
bool TfrmAktSmeta::CreateAktMonthTabSheet(AktMonthInfoRec info)
{
    if (pcAktSmeta->count() >= MaxPages)
        return false;
    info.pcIndex = pcAktSmeta->count();
    m_months.push_back(info);
    auto *sheet = new TfrmAktMonth(*m_info.ibdb, m_info.Str, info.iKodAkt, m_ui);
    sheet->setObjectName(QStringLiteral("tsAktMonth%1").arg(m_months.size()));
    pcAktSmeta->addTab(sheet, info.AktNum + u' ' + info.AktName);
    pcAktSmeta->setCurrentIndex(info.pcIndex);
    return true;
}

// Replaces the summary model's contents, with month codes turned into names by the calendar.
void TfrmAktSmeta::CreateAktSvod(bool withRows)
{
    guarded(m_ui, [&] {
        mtbSvodRab->setSvod(::CreateAktSvod(*m_info.ibdb, m_info.iKodSmeta, withRows,
                                            [this](int code) { return m_calendar.monthName(code); }, m_ui));
    });
}

void TfrmAktSmeta::CountSmeta()
{
    guarded(m_ui, [&] { CountSmetaTotals(*m_info.ibdb, m_info.iKodSmeta, m_info.Str.currentKoof(), m_ui); });
}

void TfrmAktSmeta::showM29Year(int yearCode)
{
    lbM29Year->setText(QStringLiteral("Год: ") + m_calendar.yearName(yearCode));
}

// Shows the year that filling returned, then reopens the M29 data set so it reads the filled rows.
void TfrmAktSmeta::FillM29()
{
    guarded(m_ui, [&] {
        const M29FillResult filled = ::FillM29(*m_info.ibdb, m_info.iKodSmeta);
        showM29Year(filled.yearCode);
        ibM29_1->open();
    });
}

// The written file is opened only when guarded reports that writing succeeded.
void TfrmAktSmeta::SendSvodToFile()
{
    QString path;
    if (guarded(m_ui, [&] { path = ::SendSvodToFile(mtbSvodRab->svod(), m_excelInfo, m_info.Str.ResultDir); }))
        m_opener(path);
}

// A line KOD of 0 stops here, before any question is asked. After confirmation, a connected norm
// base and a chosen rate are needed. The rate and the chosen resources are applied, then the lines
// are reopened at the same position and the materials are reopened.
void TfrmAktSmeta::ReplaceRate()
{
    const int line = ibAktRab->integer(QStringLiteral("KOD"));
    if (line == 0 || !ConfirmReplaceRate(m_ui))
        return;
    if (!m_base || !m_base->isConnected()) {
        m_ui.error(QStringLiteral("Нормативная база не подключена."));
        return;
    }
    TfmFindRas dialog(*m_base, m_ui, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosenRate())
        return;
    guarded(m_ui, [&] {
        ::ReplaceRate(*m_info.ibdb, line, *dialog.chosenRate(), dialog.chosenResources(), *m_base);
        ReopenKeepPosition(*ibAktRab);
        ibAktMat->open();
    });
}

// Turning editing on asks first, and a refusal unchecks the button again. Editing allows only
// double click and the edit key. Turning it off blocks all edits and tells the user.
void TfrmAktSmeta::EditSmeta(bool editable)
{
    using B = UserInteraction::Button;
    if (editable) {
        if (m_ui.ask(QStringLiteral("Редактировать смету?"), UserInteraction::Icon::Question, {B::Yes, B::Cancel}) !=
            B::Yes) {
            butEditSmeta->setChecked(false);
            return;
        }
        dbgrAktRab->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        butEditSmeta->setChecked(true);
        return;
    }
    butEditSmeta->setChecked(false);
    dbgrAktRab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.tell(QStringLiteral("Редактирование завершено."), UserInteraction::Icon::Question);
}
