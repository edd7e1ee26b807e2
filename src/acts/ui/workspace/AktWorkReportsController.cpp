/*
 * Runs the workspace's three reports and manages the buttons that open their result files. Each
 * action checks its preconditions and passes a lambda to runReport. The object F3 needs a current
 * object, and every report needs a current month. runReport needs a connection. It fills an
 * ExcelAktInfoRec through InitAktInfo and builds a ReportPlace from the project's working and
 * result directories and the UI. It runs the report under guarded and then refreshes the buttons
 * with CheckResultFiles. The name of every result file comes from resultFile, so opening a file
 * and enabling its button always refer to the same path.
 */
#include "acts/ui/workspace/AktWorkReportsController.h"

#include "acts/ui/workspace/AktWork.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "estimates/GlobalVar.h"
#include "reports/F3Reports.h"
#include "reports/ResultFiles.h"
#include "reports/TrudReport.h"
#include "reports/ui/OpenResult.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

AktWorkReportsController::AktWorkReportsController(TfrmAktWork &work) : QObject(&work), m_work(work)
{
    connect(work.actCountObektF3, &QAction::triggered, this, &AktWorkReportsController::actCountObektF3Execute);
    connect(work.actCountStroykaF3, &QAction::triggered, this, &AktWorkReportsController::actCountStroykaF3Execute);
    connect(work.actCountSvodTrud, &QAction::triggered, this, &AktWorkReportsController::actCountSvodTrudExecute);
    const std::pair<QPushButton *, int> buttons[] = {{work.butF3ViewObekt, ReportF3Obekt},
                                                     {work.butF3ViewStroyka, ReportF3Stroyka},
                                                     {work.butTrudViewStroyka, ReportTrud}};
    for (const auto &[button, kind] : buttons)
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { openResult(kind); });
}

int AktWorkReportsController::reportMonthKey()
{
    const int kodMonth = m_work.currentMonthKey();
    if (kodMonth == 0)
        m_work.ui().warning(QStringLiteral("Выберите месяц на закладке \"Месяцы\"."));
    return kodMonth;
}

void AktWorkReportsController::runReport(
    const std::function<void(db::Connection &, const ReportPlace &, const ExcelAktInfoRec &)> &report)
{
    db::Connection *work = m_work.connection();
    // Without a connection, neither the report nor the button refresh runs.
    if (!work)
        return;
    ExcelAktInfoRec info;
    m_work.InitAktInfo(info);
    // Files are read from the project's working directory and written to its result directory.
    const ReportPlace place{m_work.aktStroyInfo().WorkingDir, m_work.aktStroyInfo().ResultDir, m_work.ui()};
    guarded(m_work.ui(), [&] { report(*work, place, info); });
    // The buttons are refreshed after every attempt, including one that guarded stopped partway.
    CheckResultFiles();
}

void AktWorkReportsController::actCountObektF3Execute()
{
    // The object is checked before the month, so with neither chosen only the object warning
    // appears.
    const int kodObekt = m_work.aktObektInfo().iKodObekt;
    if (kodObekt == 0) {
        m_work.ui().warning(QStringLiteral("Выберите объект на закладке \"Акты\"."));
        return;
    }
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        // The show-sections setting is read from the working directory when the report runs, not
        // when the action starts.
        CountObektF3(work, place, info, kodObekt, kodMonth, ReadShowRazdel(m_work.aktStroyInfo().WorkingDir));
    });
}

void AktWorkReportsController::actCountStroykaF3Execute()
{
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        CountStroykaF3(work, place, info, kodMonth);
    });
}

void AktWorkReportsController::actCountSvodTrudExecute()
{
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        CountSvodTrud(work, place, info, kodMonth);
    });
}

QString AktWorkReportsController::resultFile(int kind) const
{
    ExcelAktInfoRec info;
    m_work.InitAktInfo(info);
    return GetResultFileName(m_work.aktStroyInfo().ResultDir, info, kind);
}

void AktWorkReportsController::openResult(int kind)
{
    OpenResultFile(resultFile(kind), m_work.ui());
}

void AktWorkReportsController::CheckResultFiles()
{
    // Each probe goes through resultFile, which rebuilds the act info, so the probed path matches
    // the one openResult would open.
    const auto exists = [&](int kind) { return QFileInfo::exists(resultFile(kind)); };
    // Because && short-circuits, the object's file is not probed when no object is chosen.
    m_work.butF3ViewObekt->setEnabled(m_work.aktObektInfo().iKodObekt != 0 && exists(ReportF3Obekt));
    m_work.butF3ViewStroyka->setEnabled(exists(ReportF3Stroyka));
    m_work.butTrudViewStroyka->setEnabled(exists(ReportTrud));
}
