#pragma once

#include "acts/AktCalendar.h"
#include "acts/AktInfo.h"
#include "common/db/Connection.h"

#include <QPointer>
#include <functional>
#include <QWidget>
#include <memory>
#include <vector>

class AktTreeModel;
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
struct AktWorkContext;
struct ReportPlace;

// The acts workspace of one project in its tab of the main window: the objects
// tree, the months grid and the contract on the left; the acts view, the project's
// information and the estimate views on the right; the tool bar above.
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
    // Opens a view of the estimate; false when pcAkt has no room left.
    bool CreateAktSmetaTabSheet(int iKodSmeta);
    void InitAktInfo(ExcelAktInfoRec &info) const;

    const AktStroyInfoRec &aktStroyInfo() const { return m_info; }
    const AktObektInfoRec &aktObektInfo() const { return m_obekt; }
    int smetaViewCount() const { return int(m_views.size()); }
    const AktSmetaInfoRec &smetaViewInfo(int i) const { return m_views[size_t(i)].info; }
    db::Connection *connection() const { return m_work.get(); }
    AktTreeModel *aktViewModel() const { return m_aktView; }

    // The tool bar's commands.
    void NewMonth();
    void DeleteMonth();
    void OpenSmeta();
    void OpenAllSmeta();
    void CloseSmeta();
    void CloseAllSmeta();
    void DeleteSmeta();
    void EditKoof();
    // "Договор": the project's contract chosen in its contract dialog and saved on its register row.
    void EditDogovor();
    // The reports of the current month: F3 of the current object, F3 of the project, labour summary.
    void actCountObektF3Execute();
    void actCountStroykaF3Execute();
    void actCountSvodTrudExecute();
    // Enables each button that opens a report exactly when that report's file exists.
    void CheckResultFiles();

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
    struct SmetaView
    {
        QPointer<QWidget> sheet;
        AktSmetaInfoRec info;
    };

    void buildToolBar();
    QWidget *buildInfoPage();
    void connectActions();
    void openWork(const db::ConnectionParams &workParams);
    void reloadMonths();
    void rebuildAktView();
    void fillDogovorPanel();
    void fillInfoPage();
    void aktViewClicked(const QModelIndex &index);
    void updateMonthActions();
    int currentMonthKey() const;
    // The month the reports are made for; 0, with the user told, when none is chosen.
    int reportMonthKey();
    void runReport(const std::function<void(db::Connection &, const ReportPlace &, const ExcelAktInfoRec &)> &report);
    // The result file of a report kind for the current object and month.
    QString resultFile(int kind) const;
    void openResult(int kind);
    AktWorkContext context();

    TfmDM &m_dm;
    UserInteraction &m_ui;
    AktStroyInfoRec m_info;
    AktObektInfoRec m_obekt;
    std::unique_ptr<db::Connection> m_work;
    AktCalendar m_calendar;
    const TfmDMBaseNorm *m_normBase = nullptr;
    AktTreeModel *m_obektTree, *m_aktView;
    QStandardItemModel *m_months;
    std::vector<SmetaView> m_views;
    QSplitter *m_split = nullptr;
    bool m_placed = false;
};
