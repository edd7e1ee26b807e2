#pragma once

#include <QDialog>
#include <functional>

class DataSet;
class UserInteraction;

// An editor of one register row (a contract, an organisation): shows the row, and on OK
// checks and saves it with PostAndCommit; a failed save keeps the dialog open with the
// message. Any other close cancels the row's changes (a new row is dropped).
class RegisterRowDialog : public QDialog
{
    Q_OBJECT

public:
    RegisterRowDialog(UserInteraction &ui, QWidget *parent);

    // Edits the current row, or a new one with the fields preset sets; true when it was saved.
    bool EditRow(DataSet &dataSet, bool newRow, const std::function<void(DataSet &)> &preset = {});
    void accept() override;

protected:
    virtual void loadRow(const DataSet &dataSet) = 0;
    // The user's message when the edits cannot be saved; empty when they can.
    virtual QString checkEdits() const { return {}; }
    virtual void storeRow(DataSet &dataSet) const = 0;

    UserInteraction &m_ui;

private:
    DataSet *m_dataSet = nullptr;
};
