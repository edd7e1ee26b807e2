#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TfrmAktWork;
struct ExcelAktInfoRec;
struct ReportPlace;
namespace db {
class Connection;
}

// The reports of a workspace for the current month: F3 of the current object, F3 of
// the project, the labour summary, and the buttons that open their files.
class AktWorkReportsController : public QObject
{
    Q_OBJECT

public:
    explicit AktWorkReportsController(TfrmAktWork &work);

    void actCountObektF3Execute();
    void actCountStroykaF3Execute();
    void actCountSvodTrudExecute();
    // Enables each button that opens a report exactly when that report's file exists.
    void CheckResultFiles();
    // The result file of a report kind for the current object and month.
    QString resultFile(int kind) const;

private:
    // The month the reports are made for; 0, with the user told, when none is chosen.
    int reportMonthKey();
    void runReport(const std::function<void(db::Connection &, const ReportPlace &, const ExcelAktInfoRec &)> &report);
    void openResult(int kind);

    TfrmAktWork &m_work;
};
