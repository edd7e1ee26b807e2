/*
 * Edits the project's source coefficients (actIData) and its contract (actDogovor). Each action
 * reads the stored values, lets the user change a copy in a modal dialog, and on acceptance (a
 * return of 1) saves through the estimate database. It then passes the saved result back to the
 * workspace with setKoof or setDogovor. Reads and saves run inside guarded with the workspace's
 * UserInteraction.
 */
#include "acts/ui/workspace/AktWorkProjectController.h"

#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/dialogs/AktKoof.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"
#include "acts/ui/workspace/AktWork.h"
#include "common/ErrorBoundary.h"

#include <QAction>

AktWorkProjectController::AktWorkProjectController(TfrmAktWork &work) : QObject(&work), m_work(work)
{
    connect(work.actIData, &QAction::triggered, this, &AktWorkProjectController::EditKoof);
    connect(work.actDogovor, &QAction::triggered, this, &AktWorkProjectController::EditDogovor);
}

void AktWorkProjectController::EditKoof()
{
    const AktStroyInfoRec &project = m_work.aktStroyInfo();
    // The values shown are the stored ones: the main window may have changed them.
    IDataType shown;
    // If guarded reports that the read failed, no dialog is shown.
    if (!guarded(m_work.ui(), [&] { shown = project.currentKoof(); }))
        return;
    TfmAktKoof dialog(&m_work);
    // The dialog edits a copy, so `shown` stays the baseline that SaveAktKoofChanges receives next
    // to the edited values.
    IDataType koof = shown;
    // Any return other than 1 leaves the stored values untouched.
    if (dialog.ShowKoof(koof) != 1)
        return;
    guarded(m_work.ui(),
            [&] { m_work.setKoof(SaveAktKoofChanges(*m_work.dm().ibdbSmeta(), project.iKodAktStroyka, shown, koof)); });
}

void AktWorkProjectController::EditDogovor()
{
    TfmDM &dm = m_work.dm();
    // The contract dialog is built over both reference datasets, so without either of them the
    // action does nothing.
    if (!dm.ibDogovor() || !dm.ibOrgan())
        return;
    const int kodAktStroyka = m_work.aktStroyInfo().iKodAktStroyka;
    guarded(m_work.ui(), [&] {
        AktStroykaDogovor value = ReadAktDogovor(*dm.ibdbSmeta(), kodAktStroyka);
        TfmAktStroykaEdit dialog(*dm.ibDogovor(), *dm.ibOrgan(), m_work.ui(), &m_work);
        if (dialog.ShowAktStroyka(value) != 1)
            return;
        // setDogovor runs only after SaveAktDogovor returns, so the workspace shows the contract
        // only once the save has finished.
        SaveAktDogovor(*dm.ibdbSmeta(), *dm.ibdbSpuser(), kodAktStroyka, value);
        m_work.setDogovor(value);
    });
}
