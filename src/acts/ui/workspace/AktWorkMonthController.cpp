/*
 * Handles the workspace's "new month" and "delete month" actions, which the constructor wires to
 * actNewMonth and actDeleteMonth. Both need an open connection. Each runs its database step inside
 * guarded with the workspace's UserInteraction. Only when the command reports success does it
 * reload the month list and then rebuild the acts view. A new month is chosen by name in a dialog
 * over the year and month reference books, and the names are turned into codes through the
 * workspace calendar.
 */
#include "acts/ui/workspace/AktWorkMonthController.h"

#include "acts/AktMonths.h"
#include "acts/AktWorkCommands.h"
#include "acts/ui/dialogs/CreateAktMonth.h"
#include "acts/ui/workspace/AktWork.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"

#include <QAction>
#include <QComboBox>
#include <QDate>

// The workspace is the QObject parent, so the controller is destroyed with it and m_work never
// outlives the form it refers to.
AktWorkMonthController::AktWorkMonthController(TfrmAktWork &work) : QObject(&work), m_work(work)
{
    connect(work.actNewMonth, &QAction::triggered, this, &AktWorkMonthController::NewMonth);
    connect(work.actDeleteMonth, &QAction::triggered, this, &AktWorkMonthController::DeleteMonth);
}

void AktWorkMonthController::NewMonth()
{
    UserInteraction &ui = m_work.ui();
    db::Connection *work = m_work.connection();
    if (!work || !ui.confirm(QStringLiteral("Создать Новый Месяц?")))
        return;
    TfmCreateAktMonth dialog(*m_work.dm().ibSPYear(), *m_work.dm().ibSPMonth(), &m_work);
    // The dialog opens preselected from the project's existing months, the number of months the
    // month combo offers and today's date.
    const AktMonthChoice choice = PreselectAktMonth(AktMonths::list(*work), dialog.cbMonth->count(),
                                                    QDate::currentDate());
    // A year index past the end of the year combo selects nothing (-1). For example, with 3 years
    // and yearIndex 3, no year is shown, and after acceptance the empty-name check below stops.
    dialog.cbYear->setCurrentIndex(choice.yearIndex < dialog.cbYear->count() ? choice.yearIndex : -1);
    dialog.cbMonth->setCurrentIndex(choice.monthIndex);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString yearName = dialog.cbYear->currentText();
    const QString monthName = dialog.cbMonth->currentText();
    // An empty text means the user left that combo without a selection.
    if (yearName.isEmpty() || monthName.isEmpty()) {
        ui.error(QStringLiteral("Выберите год и месяц."));
        return;
    }
    guarded(ui, [&] {
        // The reference books may have gained a year or a month since the workspace read them.
        if (m_work.calendar().yearCode(yearName) == 0 || m_work.calendar().monthCode(monthName) == 0)
            m_work.reloadCalendar();
        // The codes are read again after a possible reload; 0 still means the name is missing from
        // the reference book.
        const int year = m_work.calendar().yearCode(yearName);
        const int month = m_work.calendar().monthCode(monthName);
        if (year == 0 || month == 0) {
            ui.error(year == 0 ? QStringLiteral("Год \"%1\" не найден в справочнике годов.").arg(yearName)
                               : QStringLiteral("Месяц \"%1\" не найден в справочнике месяцев.").arg(monthName));
            return;
        }
        // Any outcome other than Created leaves the month list and the view as they were.
        if (CreateAktMonthCommand(m_work.context(), year, month).result != NewAktMonthOutcome::Result::Created)
            return;
        m_work.reloadMonths();
        m_work.rebuildAktView();
    });
}

void AktWorkMonthController::DeleteMonth()
{
    // 0 means no month is selected, so there is nothing to delete.
    const int kodMonth = m_work.currentMonthKey();
    if (!m_work.connection() || kodMonth == 0)
        return;
    guarded(m_work.ui(), [&] {
        // Only a Deleted result refreshes the month list and the acts view.
        if (DeleteAktMonthCommand(m_work.context(), kodMonth) != DeleteResult::Deleted)
            return;
        m_work.reloadMonths();
        m_work.rebuildAktView();
    });
}
