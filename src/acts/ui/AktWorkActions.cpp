// The tool bar commands of the acts workspace.
#include "acts/AktMonths.h"
#include "acts/AktTreeModel.h"
#include "acts/AktWorkCommands.h"
#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/AktKoof.h"
#include "acts/ui/AktStroykaEdit.h"
#include "acts/ui/AktWork.h"
#include "acts/ui/CreateAktMonthForm.h"
#include "acts/ui/FrameAktSmeta.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "reports/ResultFiles.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QDate>
#include <QTabWidget>
#include <QTreeView>

// The three report buttons all use openResult, each with its own report kind.
void TfrmAktWork::connectActions()
{
    connect(actNewMonth, &QAction::triggered, this, &TfrmAktWork::NewMonth);
    connect(actDeleteMonth, &QAction::triggered, this, &TfrmAktWork::DeleteMonth);
    connect(actOpenSmeta, &QAction::triggered, this, &TfrmAktWork::OpenSmeta);
    connect(actOpenAllSmeta, &QAction::triggered, this, &TfrmAktWork::OpenAllSmeta);
    connect(actCloseSmeta, &QAction::triggered, this, &TfrmAktWork::CloseSmeta);
    connect(actCloseAllSmeta, &QAction::triggered, this, &TfrmAktWork::CloseAllSmeta);
    connect(actDeleteSmeta, &QAction::triggered, this, &TfrmAktWork::DeleteSmeta);
    connect(actIData, &QAction::triggered, this, &TfrmAktWork::EditKoof);
    connect(actDogovor, &QAction::triggered, this, &TfrmAktWork::EditDogovor);
    connect(dbtvAkt, &QTreeView::clicked, this, &TfrmAktWork::aktViewClicked);
    connect(actCountObektF3, &QAction::triggered, this, &TfrmAktWork::actCountObektF3Execute);
    connect(actCountStroykaF3, &QAction::triggered, this, &TfrmAktWork::actCountStroykaF3Execute);
    connect(actCountSvodTrud, &QAction::triggered, this, &TfrmAktWork::actCountSvodTrudExecute);
    connect(butF3ViewObekt, &QPushButton::clicked, this, [this] { openResult(ReportF3Obekt); });
    connect(butF3ViewStroyka, &QPushButton::clicked, this, [this] { openResult(ReportF3Stroyka); });
    connect(butTrudViewStroyka, &QPushButton::clicked, this, [this] { openResult(ReportTrud); });
}

void TfrmAktWork::NewMonth()
{
    // Without a loaded work, nothing happens. Otherwise the user confirms before the dialog opens.
    if (!m_work || !m_ui.confirm(QStringLiteral("Создать Новый Месяц?")))
        return;
    TfmCreateAktMonth dialog(*m_dm.ibSPYear(), *m_dm.ibSPMonth(), this);
    // The preselection is worked out from the months already present, the number of months in the
    // combo and today's date.
    const AktMonthChoice choice =
        PreselectAktMonth(AktMonths::list(*m_work), dialog.cbMonth->count(), QDate::currentDate());
    // A year index past the end of the combo leaves no year selected. The user then has to pick
    // one, or the empty-name check below stops the command.
    dialog.cbYear->setCurrentIndex(choice.yearIndex < dialog.cbYear->count() ? choice.yearIndex : -1);
    dialog.cbMonth->setCurrentIndex(choice.monthIndex);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString yearName = dialog.cbYear->currentText();
    const QString monthName = dialog.cbMonth->currentText();
    if (yearName.isEmpty() || monthName.isEmpty()) {
        m_ui.error(QStringLiteral("Выберите год и месяц."));
        return;
    }
    guarded(m_ui, [&] {
        // The reference books may have gained a year or a month since the workspace read them.
        if (m_calendar.yearCode(yearName) == 0 || m_calendar.monthCode(monthName) == 0)
            m_calendar = AktCalendar::read(*m_dm.ibdbSprav());
        // These codes are looked up again, after the reread if there was one. When both are
        // missing, only the year is reported.
        const int year = m_calendar.yearCode(yearName);
        const int month = m_calendar.monthCode(monthName);
        if (year == 0 || month == 0) {
            m_ui.error(year == 0 ? QStringLiteral("Год \"%1\" не найден в справочнике годов.").arg(yearName)
                                 : QStringLiteral("Месяц \"%1\" не найден в справочнике месяцев.").arg(monthName));
            return;
        }
        // Only a month that was actually created reloads the months and rebuilds the tree. Any
        // other result leaves the view as it is.
        if (CreateAktMonthCommand(context(), year, month).result != NewAktMonthOutcome::Result::Created)
            return;
        reloadMonths();
        rebuildAktView();
    });
}

void TfrmAktWork::DeleteMonth()
{
    // A key of 0 means no month is selected.
    const int kodMonth = currentMonthKey();
    if (!m_work || kodMonth == 0)
        return;
    guarded(m_ui, [&] {
        // The month list and the tree are refreshed only after a confirmed deletion.
        if (DeleteAktMonthCommand(context(), kodMonth) != DeleteResult::Deleted)
            return;
        reloadMonths();
        rebuildAktView();
    });
}

void TfrmAktWork::OpenSmeta()
{
    const QModelIndex current = dbtvAkt->currentIndex();
    // Only tree nodes of LEVEL 2 are opened, and their KOD is passed as the estimate key.
    if (!current.isValid() || m_aktView->node(current).LEVEL != 2)
        return;
    guarded(m_ui, [&] { CreateAktSmetaTabSheet(m_aktView->node(current).KOD); });
}

void TfrmAktWork::OpenAllSmeta()
{
    if (!m_work || !m_ui.confirm(QStringLiteral("Открыть все сметы по стройке?")))
        return;
    guarded(m_ui, [&] {
        // A false return stops the loop, so the estimates after the limit are not opened.
        for (const AktSmetaRow &smeta : AktMonths::smetas(*m_work))
            if (!CreateAktSmetaTabSheet(smeta.KOD))
                break; // the page limit: the rest are skipped without a message
    });
}

bool TfrmAktWork::CreateAktSmetaTabSheet(int iKodSmeta)
{
    // The limit counts every page of pcAkt, not only the estimate views.
    if (!m_work || pcAkt->count() >= kMaxAktPages)
        return false;
    AktSmetaInfoRec info = ReadAktSmetaInfo(*m_work, m_info, iKodSmeta);
    // m_obekt always holds the object of the estimate opened last.
    m_obekt = info.Ob;
    // addTab appends, so the current count is the index the new tab will have.
    info.pcIndex = pcAkt->count();

    auto *sheet = new TfrmAktSmeta(info, m_calendar, m_normBase, m_ui);
    // The number is the count of open views plus one. With two views open the caption starts with
    // "3-", and the estimate name is cut to 30 characters and trimmed.
    const QString caption =
        QStringLiteral("%1-%2").arg(m_views.size() + 1).arg(info.SmName.left(30).trimmed());
    m_views.push_back({sheet, info});
    pcAkt->addTab(sheet, caption);
    pcAkt->setCurrentWidget(sheet);
    // The month actions depend on the open views, so they are updated after every open and close.
    updateMonthActions();
    return true;
}

void TfrmAktWork::CloseSmeta()
{
    QWidget *page = pcAkt->currentWidget();
    // Only pages listed in m_views are closed here. Any other page is left open.
    const auto view = std::find_if(m_views.begin(), m_views.end(), [&](const SmetaView &v) { return v.sheet == page; });
    if (view == m_views.end())
        return;
    // Deleting the page widget removes its tab from the QTabWidget. Erasing the entry then keeps
    // m_views matched to the tabs.
    delete view->sheet.data();
    m_views.erase(view);
    updateMonthActions();
}

void TfrmAktWork::CloseAllSmeta()
{
    if (m_views.empty() || !m_ui.confirm(QStringLiteral("Закрыть все сметы?")))
        return;
    // If a sheet is already gone, data() gives null and the delete does nothing.
    for (SmetaView &view : m_views)
        delete view.sheet.data();
    m_views.clear();
    updateMonthActions();
}

void TfrmAktWork::DeleteSmeta()
{
    const QModelIndex current = dbtvAkt->currentIndex();
    if (!m_work || !current.isValid() || m_aktView->node(current).LEVEL != 2)
        return;
    // The neighbour's ID is taken before the delete, because the node no longer exists after the
    // rebuild.
    const int previousId = m_aktView->node(current).ID - 1;
    guarded(m_ui, [&] {
        if (DeleteAktSmetaCommand(context(), m_aktView->node(current).KOD) != DeleteResult::Deleted)
            return;
        rebuildAktView();
        dbtvAkt->setCurrentIndex(m_aktView->indexOfId(previousId));
    });
    // Both actions are disabled whatever the outcome, because the selection may have moved.
    actOpenSmeta->setEnabled(false);
    actDeleteSmeta->setEnabled(false);
}

void TfrmAktWork::EditKoof()
{
    // The values shown are the stored ones: the main window may have changed them.
    IDataType shown;
    // If reading the stored values fails, the dialog is not shown.
    if (!guarded(m_ui, [&] { shown = m_info.currentKoof(); }))
        return;
    TfmAktKoof dialog(this);
    // The dialog edits a copy, so shown stays as it was for the comparison made when saving.
    IDataType koof = shown;
    if (dialog.ShowKoof(koof) != 1)
        return;
    // Only the fields changed against shown are written over the stored values. m_info.Koof takes
    // what ends up stored.
    guarded(m_ui, [&] { m_info.Koof = SaveAktKoofChanges(*m_dm.ibdbSmeta(), m_info.iKodAktStroyka, shown, koof); });
}

void TfrmAktWork::EditDogovor()
{
    // The dialog needs both datasets, and they are null while the registers are closed.
    if (!m_dm.ibDogovor() || !m_dm.ibOrgan())
        return;
    guarded(m_ui, [&] {
        AktStroykaDogovor value = ReadAktDogovor(*m_dm.ibdbSmeta(), m_info.iKodAktStroyka);
        TfmAktStroykaEdit dialog(*m_dm.ibDogovor(), *m_dm.ibOrgan(), m_ui, this);
        if (dialog.ShowAktStroyka(value) != 1)
            return;
        // m_info is updated only after the save succeeds. Both panels are then refilled from it.
        SaveAktDogovor(*m_dm.ibdbSmeta(), *m_dm.ibdbSpuser(), m_info.iKodAktStroyka, value);
        m_info.StrNum = value.NUM;
        m_info.StrName = value.NAME;
        FillAktDogovor(m_dm, m_info, value.KOD_DOGOVOR);
        fillDogovorPanel();
        fillInfoPage();
    });
}
