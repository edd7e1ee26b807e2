#pragma once

#include "acts/registers/AktStroykaRegister.h"

#include <QDialog>

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TfmSPDogovor;
class UserInteraction;

// The contract dialog "Договор" of a project sent to acts: its number and name and the
// contract chosen from the list by number ("…" opens the contract list, "+" adds a
// contract for this project). OK and "Отмена" only close it; the caller saves.
class TfmAktStroykaEdit : public QDialog
{
    Q_OBJECT

public:
    TfmAktStroykaEdit(DataSet &ibDogovor, DataSet &ibOrgan, UserInteraction &ui, QWidget *parent = nullptr);

    // Shows the values; on OK puts the edited ones into value and returns 1, otherwise 2.
    int ShowAktStroyka(AktStroykaDogovor &value);
    // The chosen contract's key; 0 when none is chosen.
    int dogovorKod() const;
    void chooseDogovor(int kod);

    QLineEdit *edNum;
    QLineEdit *edName;
    QComboBox *cbDogovor;
    QToolButton *butDogovorList, *butDogovorNew;
    QLabel *lbDogNum, *lbDogDate, *lbZakaz, *lbPodr, *lbStroykaName, *lbSumma;
    TfmSPDogovor *fmSPDogovor;

private:
    void showDogovor();
    void openList();
    void newDogovor();

    DataSet &m_dogovor;
};
