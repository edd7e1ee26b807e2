/*
 * Runs the estimate view's summary commands: it builds the comparative summary into the view's
 * summary model, fills the M29 rows and writes the summary's workbook. By default the opener hands
 * the written file to the desktop's handler; setResultOpener can replace it.
 */
#include "acts/ui/smeta/AktSmetaSvodController.h"

#include "acts/AktCalendar.h"
#include "acts/ui/smeta/AktSmeta.h"
#include "acts/ui/smeta/AktSvodModel.h"
#include "calc/M29Fill.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "reports/SvodWorkbook.h"

#include <QDesktopServices>
#include <QUrl>

AktSmetaSvodController::AktSmetaSvodController(TfrmAktSmeta &view)
    : QObject(&view),
      m_view(view),
      m_opener([](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{
}

void AktSmetaSvodController::CreateAktSvod(bool withRows)
{
    const AktSmetaInfoRec &info = m_view.aktSmetaInfo();
    guarded(m_view.ui(), [&] {
        // Month codes become names through the view's calendar while the summary is built.
        m_view.mtbSvodRab->setSvod(::CreateAktSvod(
            *info.ibdb, info.iKodSmeta, withRows, [this](int code) { return m_view.calendar().monthName(code); },
            m_view.ui()));
    });
}

void AktSmetaSvodController::FillM29()
{
    const AktSmetaInfoRec &info = m_view.aktSmetaInfo();
    guarded(m_view.ui(), [&] {
        const M29FillResult filled = ::FillM29(*info.ibdb, info.iKodSmeta);
        // The year of the filled rows is shown before the M29 dataset is reopened.
        m_view.showM29Year(filled.yearCode);
        m_view.ibM29_1->open();
    });
}

void AktSmetaSvodController::SendSvodToFile()
{
    QString path;
    // The opener runs only when guarded returns true, so a failed write opens nothing.
    if (guarded(m_view.ui(), [&] {
            path = ::SendSvodToFile(m_view.mtbSvodRab->svod(), m_view.excelInfo(), m_view.aktSmetaInfo().Str.ResultDir);
        }))
        m_opener(path);
}
