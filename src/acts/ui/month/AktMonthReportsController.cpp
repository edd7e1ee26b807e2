/*
 * Connects the month view's count and open buttons to the totals and report commands. It also
 * keeps each open button enabled only while its form's file is in the result folder. The F3 and F5
 * buttons, and the count-all command, first recount the totals and stop if that fails. Each single
 * form goes through runReport, which builds the place from the act's working and result folders,
 * runs the report under guarded and then rechecks the result files whatever the outcome. The
 * controller is parented to the view and holds a reference to it, so it must not outlive it.
 */
#include "acts/ui/month/AktMonthReportsController.h"

#include "acts/AktMonthCommands.h"
#include "acts/ui/month/AktMonth.h"
#include "acts/ui/month/NakopMatModel.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "estimates/GlobalVar.h"
#include "reports/AllForms.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/ResultFiles.h"
#include "reports/ui/OpenResult.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>

AktMonthReportsController::AktMonthReportsController(TfrmAktMonth &view) : QObject(&view), m_view(view)
{
    connect(view.actCountItog, &QAction::triggered, this, &AktMonthReportsController::countItog);
    connect(view.butCountAll, &QAction::triggered, this, &AktMonthReportsController::countAll);
    // A failed totals count skips the form, so F3 is never written from the previous totals.
    connect(view.butCountF3, &QAction::triggered, this, [this] {
        if (countItog())
            CountF3();
    });
    connect(view.butCountF5, &QAction::triggered, this, [this] {
        if (countItog())
            CountF5();
    });
    connect(view.butCountMat, &QAction::triggered, this, &AktMonthReportsController::countMat);
    connect(view.butCountMex, &QAction::triggered, this, &AktMonthReportsController::countMex);
    // Pairs each open button with the form kind whose file it opens.
    const std::pair<QPushButton *, int> buttons[] = {{view.butF5View, ReportF5},
                                                     {view.butF3View, ReportF3},
                                                     {view.butMatView, ReportMat},
                                                     {view.butMexView, ReportMex}};
    for (const auto &[button, kind] : buttons)
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { openResult(kind); });
}

bool AktMonthReportsController::countItog()
{
    // guarded shows a thrown failure through the view's ui and turns it into false.
    return guarded(m_view.ui(),
                   [&] { CountAktTotals(m_view.work(), m_view.kodAkt(), m_view.stroy().currentKoof(), m_view.ui()); });
}

bool AktMonthReportsController::runReport(const std::function<void(const ReportPlace &)> &report)
{
    const ReportPlace place{m_view.stroy().WorkingDir, m_view.stroy().ResultDir, m_view.ui()};
    // The report's failure is shown by guarded rather than thrown out of the click handler.
    const bool done = guarded(m_view.ui(), [&] { report(place); });
    // Runs after a failure too: a failed form keeps its old file and a written one may be new, so
    // the open buttons follow whichever is on disk.
    CheckResultFiles();
    return done;
}

void AktMonthReportsController::CountF5()
{
    runReport([&](const ReportPlace &place) {
        ::CountF5(m_view.work(), place, m_view.excelInfo(), m_view.kodAkt(), m_view.stroy().currentKoof());
    });
}

void AktMonthReportsController::CountF3()
{
    runReport([&](const ReportPlace &place) {
        ::CountF3(m_view.work(), place, m_view.excelInfo(), m_view.kodAkt(), m_view.stroy().currentKoof(),
                  ReadShowRazdel(m_view.stroy().WorkingDir));
    });
}

void AktMonthReportsController::countMat()
{
    NakopMatModel *materials = m_view.materials();
    // The row is taken before the report because reload resets the model and loses the grid's
    // current index.
    const int row = m_view.dbgrNakopMat->currentIndex().row();
    runReport([&](const ReportPlace &place) { CountMat(m_view.work(), place, m_view.excelInfo(), m_view.kodAkt()); });
    // The statement rebuilt the material list, also when the form could not be written.
    materials->reload();
    // The same row number is selected again only if it still exists. For example, with row 5
    // selected and 3 rows after the reload, nothing is selected.
    if (row >= 0 && row < materials->rowCount())
        m_view.dbgrNakopMat->setCurrentIndex(materials->index(row, 0));
}

void AktMonthReportsController::countMex()
{
    runReport([&](const ReportPlace &place) { CountMex(m_view.work(), place, m_view.excelInfo(), m_view.kodAkt()); });
}

void AktMonthReportsController::countAll()
{
    // Without the month's totals the forms would show the old ones.
    if (!countItog())
        return;
    const AktStroyInfoRec &stroy = m_view.stroy();
    const ReportPlace place{stroy.WorkingDir, stroy.ResultDir, m_view.ui()};
    // A message about forms that could not be written is shown as an error without making guarded
    // fail. The return value is ignored either way.
    guarded(m_view.ui(), [&] {
        const QString failed = AllFormsMessage(CountAllForms(m_view.work(), place, m_view.excelInfo(), m_view.kodAkt(),
                                                             stroy.currentKoof(), ReadShowRazdel(stroy.WorkingDir)));
        if (!failed.isEmpty())
            m_view.ui().error(failed);
    });
    // The materials reload and the button check run even when the totals forms failed.
    m_view.materials()->reload();
    CheckResultFiles();
}

QString AktMonthReportsController::resultFile(int kind) const
{
    // The name depends on the result folder, the act's Excel info and the form kind only.
    return GetResultFileName(m_view.stroy().ResultDir, m_view.excelInfo(), kind);
}

void AktMonthReportsController::openResult(int kind)
{
    OpenResultFile(resultFile(kind), m_view.ui());
}

void AktMonthReportsController::CheckResultFiles()
{
    // Each kind is checked separately, so one missing file disables only its own button.
    const auto exists = [&](int kind) { return QFileInfo::exists(resultFile(kind)); };
    m_view.butF5View->setEnabled(exists(ReportF5));
    m_view.butF3View->setEnabled(exists(ReportF3));
    m_view.butMatView->setEnabled(exists(ReportMat));
    m_view.butMexView->setEnabled(exists(ReportMex));
}
