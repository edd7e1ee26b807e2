#pragma once

#include "acts/AktCalendar.h"
#include "acts/AktInfo.h"
#include "common/db/Connection.h"

#include <QWidget>
#include <memory>

class AktTreeModel;
class AktWorkMonthController;
class AktWorkProjectController;
class AktWorkReportsController;
class AktWorkViewsController;
class QAction;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolBar;
class QTreeView;
class QTreeWidget;
class TfmDMBaseNorm;
class UserInteraction;
struct AktStroykaDogovor;
struct AktWorkContext;

// The acts workspace of one project in its tab of the main window: the objects
// tree, the months grid and the contract on the left; the acts view, the project's
// information and the estimate views on the right; the tool bar above. It holds the
// project, its connection and what it shows; its controllers carry out the tool bar's
// commands (months, estimate views, the project's contract and source data, reports).
class TfrmAktWork : public QWidget
{
    Q_OBJECT

public:
    // pcAkt holds at most this many pages, the two fixed ones included.
    static constexpr int kMaxAktPages = 30;

    // workParams: the account of the settings for the project's WORK.FDB (its stDir).
    TfrmAktWork(const AktStroyInfoRec &info, const db::ConnectionParams &workParams, TfmDM &dm, UserInteraction &ui,
                QWidget *parent = nullptr);
    ~TfrmAktWork() override;

    // The normative base the estimate views replace rates from (nullptr: none).
    void setNormBase(const TfmDMBaseNorm *base) { m_normBase = base; }
    const TfmDMBaseNorm *normBase() const { return m_normBase; }
    // Opens a view of the estimate; false when pcAkt has no room left.
    bool CreateAktSmetaTabSheet(int iKodSmeta);
    void InitAktInfo(ExcelAktInfoRec &info) const;

    const AktStroyInfoRec &aktStroyInfo() const { return m_info; }
    const AktObektInfoRec &aktObektInfo() const { return m_obekt; }
    // The current object: of the acts view's row clicked or of the estimate view opened last.
    void setAktObekt(const AktObektInfoRec &obekt) { m_obekt = obekt; }
    int smetaViewCount() const;
    const AktSmetaInfoRec &smetaViewInfo(int i) const;
    db::Connection *connection() const { return m_work.get(); }
    AktTreeModel *aktViewModel() const { return m_aktView; }
    const AktCalendar &calendar() const { return m_calendar; }
    // Reads the years and months again (the reference books may have gained one).
    void reloadCalendar();
    TfmDM &dm() const { return m_dm; }
    UserInteraction &ui() const { return m_ui; }
    AktWorkContext context();

    // The months grid and the acts view read again.
    void reloadMonths();
    void rebuildAktView();
    // The month current in the months grid; 0 when none.
    int currentMonthKey() const;
    void updateMonthActions();
    // The project's new coefficients; the new register row's number, name and contract.
    void setKoof(const IDataType &koof) { m_info.Koof = koof; }
    void setDogovor(const AktStroykaDogovor &value);

    QToolBar *tbAktWork;
    QAction *actCountStroykaF3, *actCountObektF3, *actCountSvodTrud, *actNewMonth, *actDeleteMonth, *actOpenSmeta,
        *actOpenAllSmeta, *actCloseSmeta, *actCloseAllSmeta, *actDeleteSmeta, *actDogovor, *actIData;
    QTabWidget *pcObekt, *pcAkt;
    QTreeView *dbtvObekt, *dbtvAkt;
    QTableView *dbgrMonth;
    QTreeWidget *tvDogovor;
    QLineEdit *edStrNum, *edStrName, *edDogNum, *edDogDate, *edStroykaName, *edOrganZak, *edOrganGen, *edDogSumma;
    QPushButton *butF3ViewObekt, *butF3ViewStroyka, *butTrudViewStroyka;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildInfoPage();
    QWidget *buildReportPanel();
    void openWork(const db::ConnectionParams &workParams);
    void fillDogovorPanel();
    void fillInfoPage();
    void aktViewClicked(const QModelIndex &index);

    TfmDM &m_dm;
    UserInteraction &m_ui;
    AktStroyInfoRec m_info;
    AktObektInfoRec m_obekt;
    std::unique_ptr<db::Connection> m_work;
    AktCalendar m_calendar;
    const TfmDMBaseNorm *m_normBase = nullptr;
    AktTreeModel *m_obektTree, *m_aktView;
    QStandardItemModel *m_months;
    QSplitter *m_split = nullptr;
    bool m_placed = false;
    AktWorkViewsController *m_views = nullptr;
    AktWorkReportsController *m_reports = nullptr;
};
