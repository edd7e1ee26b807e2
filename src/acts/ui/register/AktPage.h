#pragma once

#include <QWidget>

class DataSet;
class QAbstractProxyModel;
class QAction;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class UserInteraction;
struct AktActions;

// The page "Акт" of the main window: the projects sent to acts (AKT_STROYKA) in a grid
// whose rows are inserted, edited and deleted in place, and the page "Договор" beside it.
class AktPage : public QWidget
{
    Q_OBJECT

public:
    AktPage(const AktActions &actions, UserInteraction &ui, QWidget *parent = nullptr);

    // Shows the data module's AKT_STROYKA rows (nullptr: none).
    void bind(DataSet *ibAktStroyka);

    QToolBar *tbAkt;
    QSplitter *spAkt;
    QWidget *plTsAktStroyka;
    QTableView *dbgAktStroyka;
    QTabWidget *pcAktInfo;
    QAction *actAktStroykaInsert; // Insert in the grid
    QAction *actAktStroykaDelete; // Ctrl+Delete in the grid

private:
    void insertRow();
    void deleteRow();
    void currentRowChanged(int row, int previous);

    UserInteraction &m_ui;
    DataSet *m_dataSet = nullptr;
    QAbstractProxyModel *m_columns;
};
