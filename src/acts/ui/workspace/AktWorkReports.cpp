// The reports of the acts workspace: the month's F3 of an object and of the project,
// and the labour summary.
#include "acts/ui/workspace/AktWork.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "estimates/GlobalVar.h"
#include "reports/F3Reports.h"
#include "reports/ResultFiles.h"
#include "reports/TrudReport.h"
#include "reports/ui/OpenResult.h"

#include <QFileInfo>
#include <QPushButton>

// Callers return at once on 0, because the warning has already been shown here.
int TfrmAktWork::reportMonthKey()
{
    const int kodMonth = currentMonthKey();
    if (kodMonth == 0)
        m_ui.warning(QStringLiteral("Выберите месяц на закладке \"Месяцы\"."));
    return kodMonth;
}

void TfrmAktWork::runReport(
    const std::function<void(db::Connection &, const ReportPlace &, const ExcelAktInfoRec &)> &report)
{
    // Without a connection, nothing runs and the result buttons are not rechecked.
    if (!m_work)
        return;
    ExcelAktInfoRec info;
    // The act info is rebuilt for every run, so the report sees the current object and month.
    InitAktInfo(info);
    const ReportPlace place{m_info.WorkingDir, m_info.ResultDir, m_ui};
    guarded(m_ui, [&] { report(*m_work, place, info); });
    // Runs after the report whether or not guarded let it finish, so the buttons match the files
    // actually on disk.
    CheckResultFiles();
}

void TfrmAktWork::actCountObektF3Execute()
{
    // The object is checked before the month, so when neither is chosen the user sees only the
    // object warning.
    if (m_obekt.iKodObekt == 0) {
        m_ui.warning(QStringLiteral("Выберите объект на закладке \"Акты\"."));
        return;
    }
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        // The show-sections setting is read from the working directory each time the report runs.
        CountObektF3(work, place, info, m_obekt.iKodObekt, kodMonth, ReadShowRazdel(m_info.WorkingDir));
    });
}

void TfrmAktWork::actCountStroykaF3Execute()
{
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        CountStroykaF3(work, place, info, kodMonth);
    });
}

void TfrmAktWork::actCountSvodTrudExecute()
{
    const int kodMonth = reportMonthKey();
    if (kodMonth == 0)
        return;
    runReport([&](db::Connection &work, const ReportPlace &place, const ExcelAktInfoRec &info) {
        CountSvodTrud(work, place, info, kodMonth);
    });
}

QString TfrmAktWork::resultFile(int kind) const
{
    ExcelAktInfoRec info;
    InitAktInfo(info);
    return GetResultFileName(m_info.ResultDir, info, kind);
}

void TfrmAktWork::openResult(int kind)
{
    OpenResultFile(resultFile(kind), m_ui);
}

void TfrmAktWork::CheckResultFiles()
{
    ExcelAktInfoRec info;
    InitAktInfo(info);
    // Each probe builds its file name from the same info that resultFile would use, so an enabled
    // button opens an existing file.
    const auto exists = [&](int kind) { return QFileInfo::exists(GetResultFileName(m_info.ResultDir, info, kind)); };
    // The object button needs both a chosen object and its file; the other two depend only on
    // their files.
    butF3ViewObekt->setEnabled(m_obekt.iKodObekt != 0 && exists(ReportF3Obekt));
    butF3ViewStroyka->setEnabled(exists(ReportF3Stroyka));
    butTrudViewStroyka->setEnabled(exists(ReportTrud));
}
