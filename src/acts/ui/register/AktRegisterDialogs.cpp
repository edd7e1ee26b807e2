/*
 * Opens the contract and coefficient dialogs on the current row of the acts register, and the
 * organisation and contract lists. A dialog is made only when first needed. The three dialogs
 * built over register datasets are remembered with the registers' generation; when that generation
 * changes they are deleted and made again on the next use. OK in a row dialog saves its values and
 * refreshes the current row.
 */
#include "acts/ui/register/AktRegisterDialogs.h"

#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/dialogs/AktKoof.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"
#include "acts/ui/dialogs/SPDogovor.h"
#include "acts/ui/dialogs/SPOrgan.h"
#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "acts/registers/RegisterDataSets.h"
#include "store/DM.h"

#include <QAction>

// The window is both this object's parent and the dialogs' parent, so all of them go with it.
AktRegisterDialogs::AktRegisterDialogs(const Actions &a, TfmDM &dm, RegisterDataSets &registers, UserInteraction &ui,
                                       QWidget *window)
    : QObject(window), m_dm(dm), m_registers(registers), m_ui(ui), m_window(window)
{
    connect(a.actDogovorAktStroyka, &QAction::triggered, this, &AktRegisterDialogs::DogovorAktStroyka);
    connect(a.actIDataAktStroyka, &QAction::triggered, this, &AktRegisterDialogs::IDataAktStroyka);
    connect(a.actSpravOrgan, &QAction::triggered, this, &AktRegisterDialogs::SpravOrgan);
    connect(a.actSpravDogovor, &QAction::triggered, this, &AktRegisterDialogs::SpravDogovor);
}

bool AktRegisterDialogs::storeOpen() const
{
    // All three datasets must exist, because the dialogs are built over the contract and
    // organisation sets as well as the register.
    return m_dm.isConnected() && m_registers.ibAktStroyka() && m_registers.ibDogovor() && m_registers.ibOrgan();
}

void AktRegisterDialogs::dropStaleDialogs()
{
    // Equal generations mean the dialogs still refer to the datasets that are open now.
    if (m_dialogsGeneration == m_registers.generation())
        return;
    // QPointer clears itself when its object is destroyed, so each !m_fm… check below builds a new
    // dialog over the current datasets; deleting a null pointer does nothing.
    delete m_fmAktStroykaEdit.data();
    delete m_fmSPOrgan.data();
    delete m_fmSPDogovor.data();
    m_dialogsGeneration = m_registers.generation();
}

int AktRegisterDialogs::currentAktStroyka() const
{
    // A row still being inserted has no saved KOD yet, so it counts as no row.
    if (!storeOpen() || m_registers.ibAktStroyka()->currentRow() < 0 || m_registers.ibAktStroyka()->isInserting())
        return 0;
    return m_registers.ibAktStroyka()->integer(QStringLiteral("KOD"));
}

void AktRegisterDialogs::DogovorAktStroyka()
{
    const int kod = currentAktStroyka();
    if (kod == 0)
        return;
    // Done before the null check so that a dialog from an earlier opening is never reused.
    dropStaleDialogs();
    if (!m_fmAktStroykaEdit)
        m_fmAktStroykaEdit = new TfmAktStroykaEdit(*m_registers.ibDogovor(), *m_registers.ibOrgan(), m_ui, m_window);
    guarded(m_ui, [&] {
        AktStroykaDogovor value = ReadAktDogovor(*m_dm.ibdbSmeta(), kod);
        // Only a return of 1 saves; any other result leaves both databases untouched.
        if (m_fmAktStroykaEdit->ShowAktStroyka(value) != 1)
            return;
        SaveAktDogovor(*m_dm.ibdbSmeta(), *m_dm.ibdbSpuser(), kod, value);
        // Reloads only the current row, so the grid keeps its position.
        m_registers.ibAktStroyka()->refreshCurrent();
    });
}

void AktRegisterDialogs::IDataAktStroyka()
{
    const int kod = currentAktStroyka();
    if (kod == 0)
        return;
    // This dialog is built with the window alone, so dropStaleDialogs does not touch it.
    if (!m_fmAktKoof)
        m_fmAktKoof = new TfmAktKoof(m_window);
    guarded(m_ui, [&] {
        const IDataType shown = ReadAktKoof(*m_dm.ibdbSmeta(), kod);
        // The copy read from the database stays unchanged, so the save is given both the shown and
        // the edited values.
        IDataType koof = shown;
        if (m_fmAktKoof->ShowKoof(koof) != 1)
            return;
        SaveAktKoofChanges(*m_dm.ibdbSmeta(), kod, shown, koof);
        m_registers.ibAktStroyka()->refreshCurrent();
    });
}

void AktRegisterDialogs::SpravOrgan()
{
    if (!storeOpen())
        return;
    dropStaleDialogs();
    if (!m_fmSPOrgan)
        m_fmSPOrgan = new TfmSPOrgan(*m_registers.ibOrgan(), m_ui, m_window);
    m_fmSPOrgan->exec();
}

void AktRegisterDialogs::SpravDogovor()
{
    if (!storeOpen())
        return;
    dropStaleDialogs();
    if (!m_fmSPDogovor)
        m_fmSPDogovor = new TfmSPDogovor(*m_registers.ibDogovor(), *m_registers.ibOrgan(), m_ui, m_window);
    m_fmSPDogovor->exec();
}
