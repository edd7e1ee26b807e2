#pragma once

#include "common/ui/StatusInteraction.h"
#include "store/GlobalVar.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class AktPage;
class AktWorkTabs;
class ConstructionTree;
class LoadSmetaTabs;
class QLabel;
class QSplitter;
class QTabWidget;
class RegisterDataSets;
class SmetaImportController;
class SmetaPage;
class SmetaTreeController;
class SpravController;
class SpravDataSets;
class TfmConfig;
class TfmDM;
class TfmDMBaseNorm;
class TfmExcelToGrid;
class TfmSmSmetaView;
class UserInteraction;
struct MainActions;

// The main window of Kamdor. Creating it starts the data layer of a working folder and
// shows the construction tree; closing it (or destroying it) shuts the data layer down.
// A store that cannot be opened is told, and the window opens with an empty tree.
class TfmMain : public QMainWindow
{
    Q_OBJECT

public:
    TfmMain(TfmDM &dm, UserInteraction &ui, const QString &workDir, QWidget *parent = nullptr);
    ~TfmMain() override;

    void BuildSmetaTree();
    // Opens the estimate in a tab of pcSmetaView (an estimate node of the tree).
    void OpenLoadSmeta(int iKodSmeta);
    // The slot (1..10) of the estimate tab shown in pcSmetaView, 0 when none is.
    int GetActiveLoadSmeta() const;
    // Writes the text into the first panel of the status bar and beeps (the progress
    // of sending a project to acts). The status texts of other commands go there
    // without a beep.
    void ShowStatusMessage(const QString &text);

    const GlobalVarRec &GlobalVar() const { return m_globals; }
    const MainActions &actions() const { return *m_actions; }
    ConstructionTree *constructionTree() const { return m_tree.get(); }
    SmetaTreeController &treeController() const { return *m_treeController; }
    LoadSmetaTabs &loadSmetaTabs() const { return *m_loadSmetaTabs; }
    AktWorkTabs &aktWorkTabs() const { return *m_aktWorkTabs; }
    TfmConfig *fmConfig() const { return m_fmConfig; }
    TfmExcelToGrid *fmExcelToGrid() const { return m_fmExcelToGrid; }
    TfmSmSmetaView *fmSmSmetaView() const { return m_fmSmSmetaView; }
    SpravController &spravController() const { return *m_sprav; }
    TfmDMBaseNorm &normBase() const { return *m_normBase; }
    RegisterDataSets &registers() const { return *m_registers; }

    QTabWidget *pcMain;
    SmetaPage *tsSmeta;
    AktPage *tsAkt;
    QLabel *sbMainPanel; // the first panel of the status bar sbMain

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startUp();
    bool openStore();
    // Binds the window to the store just opened (tree, register page, reference books).
    void bindStore();
    // Closes the workspaces, tabs and datasets and detaches from the three stores.
    void closeStore();
    // Runs the work with the store closed, then opens it again (a restore replaces its files).
    void withStoreClosed(const std::function<void()> &work);
    void shutDown();
    void connectActions();

    TfmDM &m_dm;
    StatusInteraction m_user;     // the given interaction with the status bar added
    StatusInteraction m_sendUser; // the same, beeping with each status (sending a project to acts)
    UserInteraction &m_ui;
    GlobalVarRec m_globals;
    std::unique_ptr<RegisterDataSets> m_registers;
    std::unique_ptr<SpravDataSets> m_spravBooks;
    std::unique_ptr<MainActions> m_actions;
    std::unique_ptr<ConstructionTree> m_tree;
    SmetaTreeController *m_treeController;
    std::unique_ptr<LoadSmetaTabs> m_loadSmetaTabs;
    std::unique_ptr<AktWorkTabs> m_aktWorkTabs;
    TfmConfig *m_fmConfig;
    std::unique_ptr<TfmDMBaseNorm> m_normBase;
    TfmExcelToGrid *m_fmExcelToGrid;
    TfmSmSmetaView *m_fmSmSmetaView;
    SmetaImportController *m_smetaImport;
    SpravController *m_sprav;
    bool m_controlStatesRestored = false;
    // Left widths the user gave the pages' splitters, now or in an earlier run.
    QHash<QSplitter *, int> m_leftWidths;
    bool m_shutDown = false;
};

// Half of a width, rounded to the nearest integer with a half going to the even neighbour.
int halfWidth(int width);
