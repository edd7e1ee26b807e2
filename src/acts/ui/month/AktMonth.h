#pragma once

#include "acts/AktInfo.h"

#include <QWidget>

namespace db {
class Connection;
}
class AktLinesModel;
class AktMonthLinesController;
class AktMonthReportsController;
class NakopMatModel;
class NakopResModel;
class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class UserInteraction;

// The month view of one act: its lines with their volumes and prices, each line's
// resource panel, the act's material list, the tool bar of the volume, resource and
// totals and report actions and the panel of the buttons that open the written forms.
// Works on the workspace's connection, which it does not own. The widgets are its own;
// what the lines and the forms do lies in its two controllers.
class TfrmAktMonth : public QWidget
{
    Q_OBJECT

public:
    // stroy: the project, its coefficients and its folders.
    TfrmAktMonth(db::Connection &work, const AktStroyInfoRec &stroy, int kodAkt, UserInteraction &ui,
                 QWidget *parent = nullptr);
    ~TfrmAktMonth() override;

    int kodAkt() const { return m_kodAkt; }
    // The report header of the act.
    const ExcelAktInfoRec &excelInfo() const { return m_excelInfo; }
    const AktStroyInfoRec &stroy() const { return m_stroy; }
    db::Connection &work() const { return m_work; }
    UserInteraction &ui() const { return m_ui; }
    AktLinesModel *lines() const { return m_lines; }
    NakopResModel *resources() const { return m_resources; }
    NakopMatModel *materials() const { return m_materials; }

    QTabWidget *pcMonth;
    QTableView *dbgrNakopRab;
    QWidget *plNakopRes;
    QTableView *dbgrNakopRes;
    QTableView *dbgrNakopMat;
    QLabel *lbMatTipName;
    QAction *butCountAll, *butCountF3, *butCountF5, *butCountMat, *butCountMex;
    QPushButton *butF5View, *butF3View, *butMatView, *butMexView;
    QAction *actCountItog, *actSetOstatok, *actSetProc, *actCopyKolSmeta, *actCopyOstatok, *actApprovePrice,
        *actPriceToWorks, *actRecountAll, *actUseRes, *actNotUseRes;

private:
    void buildToolBar(QWidget *host);
    void buildResultPanel(QWidget *host);
    QWidget *buildActTab();
    QWidget *buildMatTab();

    db::Connection &m_work;
    int m_kodAkt;
    AktStroyInfoRec m_stroy;
    ExcelAktInfoRec m_excelInfo;
    UserInteraction &m_ui;
    AktLinesModel *m_lines;
    NakopResModel *m_resources;
    NakopMatModel *m_materials;
    AktMonthLinesController *m_linesController = nullptr;
    AktMonthReportsController *m_reports = nullptr;
};
