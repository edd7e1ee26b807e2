/*
 * Fills a project row's number, name and contract from the contract dialog; the row stays as it
 * was when no dialog is given or the result is not 1.
 */
#include "acts/ui/register/AktStroykaDialogQuestion.h"

#include "acts/registers/AktStroykaRegister.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"

void AktStroykaDialogQuestion::EditAktStroyka(AktStroykaRow &row)
{
    TfmAktStroykaEdit *dialog = m_dialog();
    AktStroykaDogovor value{row.NUM, row.NAME, row.KOD_DOGOVOR};
    if (!dialog || dialog->ShowAktStroyka(value) != 1)
        return;
    row.NUM = value.NUM;
    row.NAME = value.NAME;
    row.KOD_DOGOVOR = value.KOD_DOGOVOR;
}
