/*
 * The main window. It creates the pages "Смета" and "Акт", the status panel and the controllers
 * that share the data module, the globals, the register datasets and the reference datasets.
 * Startup opens the store and binds the views to it. closeStore releases the views and tabs before
 * closing the datasets and the connection, and withStoreClosed puts work between closing and
 * reopening. Window state is restored on the first show and saved on close, and an event filter
 * keeps each left splitter pane at the width the user gave it or at half the width.
 */
#include "kamdor/ui/Main.h"

#include "acts/StoreUpgrades.h"
#include "acts/registers/RegisterDataSets.h"
#include "acts/ui/dialogs/AktStroykaEdit.h"
#include "acts/ui/register/AktPage.h"
#include "acts/ui/register/AktRegisterController.h"
#include "acts/ui/register/AktRegisterDialogs.h"
#include "acts/ui/register/AktStroykaDialogQuestion.h"
#include "acts/ui/register/SendToAktsController.h"
#include "acts/ui/workspace/AktWorkTabs.h"
#include "common/ErrorBoundary.h"
#include "common/UserInteraction.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "common/ui/SaveIniFun.h"
#include "common/ui/WindowState.h"
#include "estimates/ConstructionTree.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"
#include "estimates/ui/ExcelToGrid.h"
#include "estimates/ui/LoadSmetaTabs.h"
#include "estimates/ui/SmSmetaView.h"
#include "estimates/ui/SmetaImportController.h"
#include "estimates/ui/SmetaPage.h"
#include "estimates/ui/SmetaTreeController.h"
#include "kamdor/ui/About.h"
#include "kamdor/ui/BackupController.h"
#include "kamdor/ui/Config.h"
#include "kamdor/ui/MainActions.h"
#include "kamdor/ui/SpravController.h"
#include "sprav/SpravDataSets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

// Examples: 7 gives half 3, and both are odd, so the result is 4. 9 gives 4, and 10 gives 5.
int halfWidth(int width)
{
    const int half = width / 2;
    return width % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

// m_user and m_sendUser wrap the same UserInteraction. m_user puts status text on the panel, and
// m_sendUser also beeps through ShowStatusMessage; only the send-to-acts controller gets
// m_sendUser.
TfmMain::TfmMain(TfmDM &dm, UserInteraction &ui, const QString &workDir, QWidget *parent)
    : QMainWindow(parent),
      m_dm(dm),
      m_user(ui, [this](const QString &text) { sbMainPanel->setText(text); }),
      m_sendUser(ui, [this](const QString &text) { ShowStatusMessage(text); }),
      m_ui(m_user),
      m_globals(StartGlobalVars(workDir)),
      m_registers(std::make_unique<RegisterDataSets>(dm, m_ui)),
      m_spravBooks(std::make_unique<SpravDataSets>(dm, m_ui))
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QLatin1String(kProgramName));
    m_actions = std::make_unique<MainActions>(this);

    pcMain = new QTabWidget;
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setIconSize(QSize(32, 32));
    tsSmeta = new SmetaPage(*m_actions);
    tsAkt = new AktPage(*m_actions, m_ui);
    pcMain->addTab(tsSmeta, QStringLiteral("Смета"));
    pcMain->addTab(tsAkt, QStringLiteral("Акт"));
    setCentralWidget(pcMain);
    // The splitters know their new width when their resize arrives, before they lay out.
    for (QSplitter *splitter : {tsSmeta->spSmeta, tsAkt->spAkt}) {
        splitter->installEventFilter(this);
        // A drag records the left pane's width, so later resizes keep it instead of going back to
        // half.
        connect(splitter, &QSplitter::splitterMoved, this,
                [this, splitter] { m_leftWidths.insert(splitter, splitter->sizes().value(0)); });
    }

    statusBar()->setObjectName(QStringLiteral("sbMain"));
    sbMainPanel = new QLabel;
    sbMainPanel->setObjectName(QStringLiteral("sbMainPanel"));
    sbMainPanel->setMinimumWidth(50);
    statusBar()->addWidget(sbMainPanel, 1);

    m_treeController = new SmetaTreeController(tsSmeta->dbgrTreeSmeta, tsSmeta->pcTreeInfo, *m_actions, m_ui, this);
    // The handler reads m_loadSmetaTabs only when called, so it can be installed before the tabs
    // are created on the next line.
    m_treeController->setOpenHandler([this](const SmetaTreeNode &node) { m_loadSmetaTabs->OpenLoadSmeta(node); });
    m_loadSmetaTabs = std::make_unique<LoadSmetaTabs>(tsSmeta->pcSmetaView, dm, m_ui);
    m_aktWorkTabs = std::make_unique<AktWorkTabs>(pcMain, tsAkt, m_ui);
    m_fmConfig = new TfmConfig(m_globals, this);
    m_normBase = std::make_unique<TfmDMBaseNorm>();
    m_fmExcelToGrid = new TfmExcelToGrid(this);
    m_fmSmSmetaView = new TfmSmSmetaView(dm, m_ui, this);
    m_smetaImport = new SmetaImportController(
        {*m_actions, dm, *m_normBase, m_ui, *m_fmExcelToGrid, *m_treeController, *m_loadSmetaTabs, *m_fmSmSmetaView},
        m_globals.WorkingDir, this);
    m_sprav = new SpravController(*m_actions, *m_spravBooks, m_ui, this);
    auto *aktRegister = new AktRegisterController(*m_actions, dm, *m_registers, m_ui, pcMain, *m_aktWorkTabs,
                                                  m_globals.WorkingDir, this);
    aktRegister->setNormBase(m_normBase.get());
    // The key callback gives the current node's key only when a construction project (Stroyka) is
    // current, and 0 otherwise. The second callback switches to the page "Акт".
    auto *sendToAkts = new SendToAktsController({m_actions->actCreateAktStroyka, dm, *m_registers, m_sendUser,
                                                 m_globals.WorkingDir,
                                                 [this] {
                                                     const SmetaTreeNode *node = m_treeController->currentNode();
                                                     return node && node->level() == TreeLevel::Stroyka ? node->KOD : 0;
                                                 },
                                                 [this] { pcMain->setCurrentWidget(tsAkt); }},
                                                this);
    sendToAkts->setContractQuestion(
        std::make_unique<AktStroykaDialogQuestion>([this, dialog = QPointer<TfmAktStroykaEdit>(), made = 0]() mutable {
            if (dialog && made != m_registers->generation())
                delete dialog.data();
            if (!dialog && m_registers->ibDogovor() && m_registers->ibOrgan()) {
                dialog = new TfmAktStroykaEdit(*m_registers->ibDogovor(), *m_registers->ibOrgan(), m_ui, this);
                made = m_registers->generation();
            }
            return dialog.data();
        }));
    connectActions();
    startUp();
}

TfmMain::~TfmMain()
{
    // shutDown returns at once if closeEvent has already run it.
    shutDown();
}

void TfmMain::startUp()
{
    // If the store fails to open, the tree stays detached, the settings are still loaded, and
    // BuildSmetaTree does nothing.
    if (openStore())
        bindStore();
    // Without the normative base the program still starts; processing asks for it again.
    m_smetaImport->connectNormBase(true);
    m_fmConfig->LoadIniConfig();
    m_treeController->BuildSmetaTree();
    pcMain->setCurrentWidget(tsAkt);
}

bool TfmMain::openStore()
{
    // A failed connection returns before any dataset is touched.
    if (!m_dm.ConnectIB(m_globals.WorkingDir))
        return false;
    const bool opened = guarded(m_ui, [&] {
        upgradeStores(m_dm);
        m_registers->open();
        m_spravBooks->open();
        m_tree = std::make_unique<ConstructionTree>(m_dm, m_ui);
        m_tree->open();
    });
    // A failure anywhere in the guarded block undoes the partial open: tree, datasets, then the
    // connection.
    if (!opened) {
        m_tree.reset();
        m_registers->close();
        m_spravBooks->close();
        m_dm.DisConnectIB();
        return false;
    }
    return true;
}

void TfmMain::bindStore()
{
    m_treeController->attach(m_tree.get());
    tsAkt->bind(m_registers->ibAktStroyka());
    m_sprav->setStoreOpen(true);
}

void TfmMain::closeStore()
{
    // Tabs and views are released before the datasets and the connection they show are closed.
    m_aktWorkTabs->destroyAll();
    m_loadSmetaTabs->destroyAll();
    m_treeController->attach(nullptr);
    tsAkt->bind(nullptr);
    m_sprav->setStoreOpen(false);
    if (m_tree)
        m_tree->close();
    m_tree.reset();
    m_registers->close();
    m_spravBooks->close();
    m_dm.DisConnectIB();
}

void TfmMain::withStoreClosed(const std::function<void()> &work)
{
    closeStore();
    work();
    // The tree is rebuilt even when reopening fails; with no tree attached, the rebuild returns
    // early.
    if (openStore())
        bindStore();
    m_treeController->BuildSmetaTree();
}

void TfmMain::connectActions()
{
    const MainActions &a = *m_actions;
    connect(a.actExit, &QAction::triggered, this, &QWidget::close);
    connect(a.actCloseAktWork, &QAction::triggered, this,
            [this] { guarded(m_ui, [&] { m_aktWorkTabs->CloseAktWork(); }); });
    connect(a.actConfig, &QAction::triggered, this, [this] { guarded(m_ui, [&] { m_fmConfig->exec(); }); });
    connect(a.actAbout, &QAction::triggered, this, [this] { TfmAbout(this).exec(); });
    new BackupController(a.actBackup, a.actRestore, m_globals.WorkingDir, m_ui,
                         [this](const std::function<void()> &work) { withStoreClosed(work); }, this);
    new AktRegisterDialogs({a.actDogovorAktStroyka, a.actIDataAktStroyka, a.actSpravOrgan, a.actSpravDogovor}, m_dm,
                           *m_registers, m_ui, this);
}

void TfmMain::shutDown()
{
    // Repeated calls return at once, so the store and the normative base are closed only once.
    if (m_shutDown)
        return;
    m_shutDown = true;
    closeStore();
    m_normBase->DisConnectDB();
}

void TfmMain::BuildSmetaTree()
{
    m_treeController->BuildSmetaTree();
}

void TfmMain::OpenLoadSmeta(int iKodSmeta)
{
    if (!m_tree)
        return;
    // node gives null when no estimate has this key, and then nothing opens.
    if (const SmetaTreeNode *node = m_tree->mtbSmetaTree().node(
            m_tree->mtbSmetaTree().find(TreeLevel::Smeta, iKodSmeta)))
        m_loadSmetaTabs->OpenLoadSmeta(*node);
}

int TfmMain::GetActiveLoadSmeta() const
{
    return m_loadSmetaTabs->GetActiveLoadSmeta();
}

void TfmMain::ShowStatusMessage(const QString &text)
{
    sbMainPanel->setText(text);
    QApplication::beep();
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Runs only on the first show; later shows keep the current layout.
    if (!m_controlStatesRestored) {
        m_controlStatesRestored = true;
        // The settings dialog is passed too, so its saved control states are restored along with
        // the main window's.
        RestoreControlStates(WorkingFolder::setCountIni(m_globals.WorkingDir), m_fmConfig);
        restoreColumnWidths(this);
        const QHash<QSplitter *, QList<int>> saved = savedSplitterSizes(this);
        for (QSplitter *splitter : {tsSmeta->spSmeta, tsAkt->spAkt}) {
            if (saved.contains(splitter)) {
                // A saved left width becomes the remembered width used by later resizes.
                m_leftWidths.insert(splitter, saved.value(splitter).value(0));
                setLeftWidth(splitter, m_leftWidths.value(splitter));
            }
        }
    }
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (!m_shutDown)
        saveWindowState(this, m_leftWidths.keys());
    shutDown();
    event->accept();
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The left panels of both pages take half the width of the page "Смета", or the width
    // the user gave them. Both pages have its size, and their splitters fill them.
    if (event->type() == QEvent::Resize && (watched == tsSmeta->spSmeta || watched == tsAkt->spAkt)) {
        auto *splitter = static_cast<QSplitter *>(watched);
        // Example: with no remembered width, a splitter 1001 wide gets a left pane of
        // halfWidth(1001) = 500.
        setLeftWidth(splitter, m_leftWidths.value(splitter, halfWidth(splitter->width())));
    }
    return QMainWindow::eventFilter(watched, event);
}
