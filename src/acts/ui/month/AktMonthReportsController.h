#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TfrmAktMonth;
struct ReportPlace;

// The totals and the report forms of a month view: "Расчет итога", each form written
// into the result folder (a form that cannot be written leaves its old file and tells
// why), and the buttons that open the written files.
class AktMonthReportsController : public QObject
{
    Q_OBJECT

public:
    explicit AktMonthReportsController(TfrmAktMonth &view);

    // True when the totals were counted.
    bool countItog();
    void CountF5();
    void CountF3();
    // Enables each button that opens a form exactly when that form's file exists.
    void CheckResultFiles();
    // The written file of a form kind of the act.
    QString resultFile(int kind) const;

private:
    void countMat();
    void countMex();
    void countAll();
    // Runs one report against the working folder's templates and result folder; false when it failed.
    bool runReport(const std::function<void(const ReportPlace &)> &report);
    void openResult(int kind);

    TfrmAktMonth &m_view;
};
