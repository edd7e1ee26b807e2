#pragma once

#include "acts/AktInfo.h"

#include <QWidget>
#include <functional>

namespace db {
class Connection;
}
class AktLinesModel;
class NakopMatModel;
class NakopResModel;
class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class TfmSetProcAkt;
class UserInteraction;
struct ReportPlace;

// The month view of one act: its lines with their volumes and prices, each line's
// resource panel, the act's material list, the tool bar of the volume, resource and
// totals and report actions and the panel of the buttons that open the written forms.
// Works on the workspace's connection, which it does not own.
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

    // The report forms of the act, each written into the result folder; a form that
    // cannot be written leaves its old file and tells why.
    void CountF5();
    void CountF3();
    // Enables each button that opens a form exactly when that form's file exists.
    void CheckResultFiles();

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
    void reloadLines();
    void lineChanged(int previous, int current);
    void closeResourcePanel(int row);
    void openResourcePanel(int row);
    void materialChanged();
    void tabChanged(int index);
    // Runs a command that changes many lines, then reads them again and returns to the row.
    void runOnLines(const std::function<void()> &command);

    void copyKolSmeta();
    void copyOstatok();
    void setOstatok();
    void setProc();
    void approvePrice();
    void recountAll();
    // True when the totals were counted.
    bool countItog();
    void countMat();
    void countMex();
    void countAll();
    // Runs one report against the working folder's templates and result folder; false when it failed.
    bool runReport(const std::function<void(const ReportPlace &)> &report);
    void openResult(int kind);
    void priceToWorks();
    void setResourceCounted(bool counted);

    db::Connection &m_work;
    int m_kodAkt;
    AktStroyInfoRec m_stroy;
    ExcelAktInfoRec m_excelInfo;
    UserInteraction &m_ui;
    AktLinesModel *m_lines;
    NakopResModel *m_resources;
    NakopMatModel *m_materials;
    TfmSetProcAkt *m_procDialog;
    int m_panelRow = -1;
};
