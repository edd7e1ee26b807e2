#pragma once

#include <QDialog>
#include <QStringList>

class DataSet;
class QTableView;
class QToolBar;
class QToolButton;
class QPushButton;
class UserInteraction;

// The reference-book window: any dataset as a grid, its rows added, changed and deleted
// through the record editor, each change committed when it is made. One instance serves
// every reference book of the run.
class TfmSprav : public QDialog
{
    Q_OBJECT

public:
    explicit TfmSprav(UserInteraction &ui, QWidget *parent = nullptr);

    // Shows the dataset under the caption modally and returns the modal result, which
    // changes nothing. fields: the names the editor uses for the fields (may be empty).
    int OpenSp(const QString &Caption, DataSet *ds, const QStringList &fields);
    // Kind 1 shows the dataset in the grid; the window becomes as wide as its columns.
    void ShowSprav(int i, DataSet *ds);
    void PrepareSp(const QStringList &fields);

    void butSpAppendClick();
    void butSpEditClick();
    void butSpDeleteClick();

    QWidget *cbarSP;
    QToolBar *tbarSp;
    QToolButton *butSpAppend, *butSpEdit, *butSpDelete, *butSpFind;
    QTableView *dbGrid = nullptr;
    QWidget *pl3;
    QPushButton *butOk, *butCancel;

    QStringList stField;
    DataSet *dsView = nullptr;
    DataSet *dsEdit = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the record editor on the current row; posts and commits on OK, else cancels.
    void editCurrent();
    void FormResize();
    void showCurrentRow();

    UserInteraction &m_ui;
};
