#pragma once

#include <QWidget>
#include <memory>

class DataSet;
class QAbstractProxyModel;
class QAction;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolBar;
class UserInteraction;
struct AktActions;

namespace db {
class Connection;
}

// The page "Акт" of the main window: the projects sent to acts (AKT_STROYKA) in a grid
// whose rows are inserted, edited and deleted in place, and the page "Договор" beside it.
class AktPage : public QWidget
{
    Q_OBJECT

public:
    AktPage(const AktActions &actions, UserInteraction &ui, QWidget *parent = nullptr);
    ~AktPage() override;

    // Opens the register of the estimate store and shows its rows (nullptr: closes it).
    void bind(db::Connection *smeta);
    // The register AKT_STROYKA; nullptr while none is bound.
    DataSet *ibAktStroyka() const { return m_dataSet.get(); }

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
    std::unique_ptr<DataSet> m_dataSet;
    QAbstractProxyModel *m_columns;
};
