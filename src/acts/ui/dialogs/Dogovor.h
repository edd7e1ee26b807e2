#pragma once

#include "acts/ui/dialogs/RegisterRowDialog.h"

class DataSet;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolButton;
class TfmOrgan;

// The contract editor "Договор": number, dates, customer and contractor chosen from the
// organisations (with "…" to edit the chosen one and "+" to add one), sum, note, project.
class TfmDogovor : public RegisterRowDialog
{
    Q_OBJECT

public:
    TfmDogovor(DataSet &ibOrgan, UserInteraction &ui, QWidget *parent = nullptr);

    QLineEdit *edDogNum;
    QDateEdit *deDogDate;
    QDateEdit *deDateEnd;
    QComboBox *cbZakaz;
    QComboBox *cbPodr;
    QToolButton *butZakazEdit, *butZakazNew, *butPodrEdit, *butPodrNew;
    QLineEdit *edSumma;
    QLineEdit *edNote;
    QLineEdit *edStroykaName;

    TfmOrgan *fmOrgan;

protected:
    void showEvent(QShowEvent *event) override;
    void loadRow(const DataSet &dataSet) override;
    QString checkEdits() const override;
    void storeRow(DataSet &dataSet) const override;

private:
    void fillOrgans();
    void editOrgan(QComboBox *box);
    void newOrgan(QComboBox *box);

    DataSet &m_organ;
};
