// The report forms of the month view and the buttons that open them.
#include "acts/ui/month/AktMonthModels.h"
#include "acts/ui/month/AktMonth.h"
#include "common/ErrorBoundary.h"
#include "estimates/GlobalVar.h"
#include "reports/AllForms.h"
#include "reports/F3Reports.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/ResultFiles.h"
#include "reports/ui/OpenResult.h"
#include "reports/ui/PdfButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

// Builds the row of four open buttons, each followed by its PDF button, and adds it to the host's
// layout. The host must already have a layout.
void TfrmAktMonth::buildResultPanel(QWidget *host)
{
    auto *results = new QWidget;
    results->setObjectName(QStringLiteral("plResult"));
    auto *row = new QHBoxLayout(results);
    row->setContentsMargins(0, 0, 0, 0);
    // The helper makes, names and connects one open button and returns it so the caller can keep
    // it in its member.
    const auto button = [&](const char *name, const char *text, const char *hint, int kind) {
        auto *b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QLatin1String(name));
        b->setToolTip(QString::fromUtf8(hint));
        row->addWidget(b);
        // kind is captured by value because the helper's parameter is gone once it returns.
        connect(b, &QPushButton::clicked, this, [this, kind] { openResult(kind); });
        // The PDF button's name swaps "View" for "Pdf", e.g. "butF5View" gives "butF5Pdf". Its
        // file name is computed by a lambda from m_stroy.ResultDir and m_excelInfo whenever it is
        // called, not when the panel is built.
        row->addWidget(MakePdfButton(
            b, QString::fromLatin1(name).replace(QLatin1String("View"), QLatin1String("Pdf")),
            [this, kind] { return GetResultFileName(m_stroy.ResultDir, m_excelInfo, kind); }, m_ui));
        return b;
    };
    butF5View = button("butF5View", "Файл Ф5", "Открыть файл Ф5", ReportF5);
    butF3View = button("butF3View", "Файл Ф3", "Открыть файл Ф3", ReportF3);
    butMatView = button("butMatView", "Файл Мат", "Открыть файл Мат", ReportMat);
    butMexView = button("butMexView", "Файл Мех", "Открыть файл Мех", ReportMex);
    // The stretch keeps the buttons packed at the left.
    row->addStretch();
    host->layout()->addWidget(results);
}

bool TfrmAktMonth::runReport(const std::function<void(const ReportPlace &)> &report)
{
    const ReportPlace place{m_stroy.WorkingDir, m_stroy.ResultDir, m_ui};
    // A failure is shown through m_ui and reported as false instead of being thrown.
    const bool done = guarded(m_ui, [&] { report(place); });
    // Runs after a failure too, since a failed form leaves its old file and a written one may be
    // new.
    CheckResultFiles();
    return done;
}

void TfrmAktMonth::CountF5()
{
    runReport([&](const ReportPlace &place) { ::CountF5(m_work, place, m_excelInfo, m_kodAkt, m_stroy.currentKoof()); });
}

void TfrmAktMonth::CountF3()
{
    runReport([&](const ReportPlace &place) {
        ::CountF3(m_work, place, m_excelInfo, m_kodAkt, m_stroy.currentKoof(), ReadShowRazdel(m_stroy.WorkingDir));
    });
}

void TfrmAktMonth::countMat()
{
    // Taken before reload resets the model and loses the current index.
    const int row = dbgrNakopMat->currentIndex().row();
    runReport([&](const ReportPlace &place) { CountMat(m_work, place, m_excelInfo, m_kodAkt); });
    // The statement rebuilt the material list, also when the form could not be written.
    m_materials->reload();
    // Restored only if the row still exists. With row 5 and only 3 rows left, nothing is selected.
    if (row >= 0 && row < m_materials->rowCount())
        dbgrNakopMat->setCurrentIndex(m_materials->index(row, 0));
}

void TfrmAktMonth::countMex()
{
    runReport([&](const ReportPlace &place) { CountMex(m_work, place, m_excelInfo, m_kodAkt); });
}

void TfrmAktMonth::countAll()
{
    // Without the month's totals the forms would show the old ones.
    if (!countItog())
        return;
    const ReportPlace place{m_stroy.WorkingDir, m_stroy.ResultDir, m_ui};
    // A non-empty message lists the forms that could not be written. It is shown as an error while
    // guarded still succeeds.
    guarded(m_ui, [&] {
        const QString failed = AllFormsMessage(
            CountAllForms(m_work, place, m_excelInfo, m_kodAkt, m_stroy.currentKoof(), ReadShowRazdel(m_stroy.WorkingDir)));
        if (!failed.isEmpty())
            m_ui.error(failed);
    });
    // Reload and the button check run even if the forms failed.
    m_materials->reload();
    CheckResultFiles();
}

void TfrmAktMonth::openResult(int kind)
{
    OpenResultFile(GetResultFileName(m_stroy.ResultDir, m_excelInfo, kind), m_ui);
}

// Each kind is checked on its own, so one missing file disables only its own open button.
void TfrmAktMonth::CheckResultFiles()
{
    const auto exists = [&](int kind) {
        return QFileInfo::exists(GetResultFileName(m_stroy.ResultDir, m_excelInfo, kind));
    };
    butF5View->setEnabled(exists(ReportF5));
    butF3View->setEnabled(exists(ReportF3));
    butMatView->setEnabled(exists(ReportMat));
    butMexView->setEnabled(exists(ReportMex));
}
