#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class UserInteraction;

// The percent dialog "Проставить процент": to all work lines or to a range of positions,
// with the percent of the estimate volume. One instance keeps its texts between uses.
class TfmSetProcAkt : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSetProcAkt(UserInteraction &ui, QWidget *parent = nullptr);

    // Closes with OK only when the texts pass the check; otherwise tells "Ошибка данных.".
    void accept() override;

    QRadioButton *rbAll;
    QRadioButton *rbCustom;
    QGroupBox *gbCustom;
    QLineEdit *edPosBegin;
    QLineEdit *edPosEnd;
    QLineEdit *edProc;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void customChosen(bool custom);

    UserInteraction &m_ui;
};
