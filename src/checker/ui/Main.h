#pragma once

#include "checker/ui/FrameSmeta.h"

#include <QMainWindow>
#include <vector>

class QAction;
class QTabWidget;
class QTreeView;
class UserInteraction;

namespace verdix {

struct GlobalRec;
class TfmDM;

// The checking tool's main window: estimate workbooks in tabs of pcMain, each
// with its checking frame, in slots 1..10 that follow the page order.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int MaxSmetaTabs = 10;

    TfmMain(GlobalRec &settings, TfmDM &dm, UserInteraction &ui, QWidget *parent = nullptr);

    // Opens the workbook in a new tab; false (nothing said) when ten are open.
    bool CreateSmetaTabSheet(const QString &stFile);
    // "Закрыть смету": the active tab, after "Закрыть смету?".
    void CloseActiveSmeta();

    // How a frame asks for the sheet to read (TfmSheetDlg unless replaced).
    void setSheetChooser(TfrmSmeta::SheetChooser chooser) { m_chooseSheet = std::move(chooser); }

    int ActivePageSmetaCount() const { return int(m_arrFrmSmeta.size()); }
    int ActivePageSmeta() const { return m_activePageSmeta; }
    // The frame in a slot (from 1).
    TfrmSmeta *arrFrmSmeta(int slot) const { return m_arrFrmSmeta.at(size_t(slot - 1)); }

    QAction *aiLoad;
    QAction *aiExit;
    QAction *actStroykaNew;
    QAction *actStroykaDelete;
    QAction *actSmetaClose;
    QAction *actConfig;
    QTabWidget *pcMain;
    QTreeView *tvSmeta;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void load();
    void config();

    GlobalRec &m_settings;
    TfmDM &m_dm;
    UserInteraction &m_ui;
    std::vector<TfrmSmeta *> m_arrFrmSmeta;
    int m_activePageSmeta = 0;
    TfrmSmeta::SheetChooser m_chooseSheet;
};

} // namespace verdix
