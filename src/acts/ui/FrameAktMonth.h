#pragma once

#include "calc/TypesPTO.h"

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
class QTabWidget;
class QTableView;
class TfmSetProcAkt;
class UserInteraction;

// The month view of one act: its lines with their volumes and prices, each line's
// resource panel, the act's material list, the tool bar of the volume, resource and
// totals actions and the panel of the report buttons. Works on the workspace's
// connection, which it does not own.
class TfrmAktMonth : public QWidget
{
    Q_OBJECT

public:
    TfrmAktMonth(db::Connection &work, int kodAkt, const IDataType &koof, UserInteraction &ui,
                 QWidget *parent = nullptr);
    ~TfrmAktMonth() override;

    // The project's coefficients changed in the workspace.
    void setKoof(const IDataType &koof) { m_koof = koof; }
    int kodAkt() const { return m_kodAkt; }

    QTabWidget *pcMonth;
    QTableView *dbgrNakopRab;
    QWidget *plNakopRes;
    QTableView *dbgrNakopRes;
    QTableView *dbgrNakopMat;
    QLabel *lbMatTipName;
    QAction *actCountItog, *actSetOstatok, *actSetProc, *actCopyKolSmeta, *actCopyOstatok, *actApprovePrice,
        *actPriceToWorks, *actRecountAll, *actRebuildMat, *actUseRes, *actNotUseRes;

private:
    void buildToolBar(QWidget *host);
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
    void countItog();
    void rebuildMat();
    void priceToWorks();
    void setResourceCounted(bool counted);

    db::Connection &m_work;
    int m_kodAkt;
    IDataType m_koof;
    UserInteraction &m_ui;
    AktLinesModel *m_lines;
    NakopResModel *m_resources;
    NakopMatModel *m_materials;
    TfmSetProcAkt *m_procDialog;
    int m_panelRow = -1;
};
