/*
 * Runs the edit of one row. EditRow appends when asked, loads the editors through loadRow and runs
 * the dialog. accept checks the edits, stores them and commits. Any close other than a saved
 * accept cancels the data set's changes.
 */
#include "acts/ui/dialogs/RegisterRowDialog.h"

#include "common/ErrorBoundary.h"
#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"

RegisterRowDialog::RegisterRowDialog(UserInteraction &ui, QWidget *parent) : QDialog(parent), m_ui(ui) {}

bool RegisterRowDialog::EditRow(DataSet &dataSet, bool newRow, const std::function<void(DataSet &)> &preset)
{
    // The append and the preset run under guarded. If either fails, EditRow returns false before
    // the dialog opens.
    if (newRow && !guarded(m_ui, [&] {
            dataSet.append();
            if (preset)
                preset(dataSet);
        }))
        return false;
    if (dataSet.currentRow() < 0)
        return false;
    // m_dataSet is set only while exec runs, so accept knows which data set to save. A call to
    // accept outside EditRow skips the save and just closes.
    m_dataSet = &dataSet;
    loadRow(dataSet);
    const bool saved = exec() == QDialog::Accepted;
    m_dataSet = nullptr;
    if (!saved)
        dataSet.cancel();
    return saved;
}

void RegisterRowDialog::accept()
{
    if (const QString problem = checkEdits(); !problem.isEmpty()) {
        m_ui.error(problem);
        return;
    }
    // If storing or committing fails, guarded shows the error and the dialog stays open with the
    // user's edits.
    if (m_dataSet && !guarded(m_ui, [this] {
            storeRow(*m_dataSet);
            PostAndCommit(*m_dataSet);
        }))
        return;
    QDialog::accept();
}
