#pragma once

#include <QDialog>
#include <memory>

class DataSet;
class QTableView;
class TfmDM;
class UserInteraction;

// The processed lines of one estimate, read-only, in a modal window (one per program).
// Typing in the grid moves to the next line whose cell in the current column begins
// with the text typed.
class TfmSmSmetaView : public QDialog
{
    Q_OBJECT

public:
    TfmSmSmetaView(TfmDM &dm, UserInteraction &ui, QWidget *parent = nullptr);
    ~TfmSmSmetaView() override;

    // Shows the SM_SMETA rows of the estimate modally.
    void ShowSmSmeta(int iKodSmeta);

    QTableView *dbgSmSmeta;

private:
    TfmDM &m_dm;
    UserInteraction &m_ui;
    std::unique_ptr<DataSet> m_ibSmSmeta;
};
