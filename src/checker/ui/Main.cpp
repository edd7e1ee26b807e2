/*
 * Builds the main window, which holds one TfrmSmeta per opened workbook in the tabs of pcMain,
 * along with the menu and toolbar actions. m_arrFrmSmeta keeps the frames in page order, so slot n
 * is tab n-1. m_activePageSmeta follows the current tab plus one through pcMain's currentChanged
 * signal. A load goes from load to CreateSmetaTabSheet to TfrmSmeta::OpenSmeta with the sheet
 * chooser. Closing the window disconnects the data module.
 */
#include "checker/ui/Main.h"

#include "checker/GlobalRec.h"
#include "checker/DM.h"
#include "checker/ui/Config.h"
#include "checker/ui/TfmSheetDlg.h"
#include "common/UserInteraction.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace verdix {

TfmMain::TfmMain(GlobalRec &settings, TfmDM &dm, UserInteraction &ui, QWidget *parent)
    : QMainWindow(parent), pcMain(new QTabWidget), tvSmeta(new QTreeView), m_settings(settings), m_dm(dm), m_ui(ui),
      m_chooseSheet([this](const QStringList &sheets) { return TfmSheetDlg::choose(sheets, this); })
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Verdix2010 — проверка смет"));
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tvSmeta->setObjectName(QStringLiteral("tvSmeta"));
    // The construction tree's panel is kept for the shape of the window but not shown.
    auto *splitter = new QSplitter;
    splitter->addWidget(tvSmeta);
    splitter->addWidget(pcMain);
    tvSmeta->hide();
    setCentralWidget(splitter);
    createMenus();
    // Index -1, when no tab is left, becomes 0, which CloseActiveSmeta treats as no active
    // estimate.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { m_activePageSmeta = index + 1; });
}

void TfmMain::createMenus()
{
    const auto action = [this](const char *name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    aiLoad = action("aiLoad", QStringLiteral("Загрузить"));
    aiExit = action("aiExit", QStringLiteral("Выход"));
    actStroykaNew = action("actStroykaNew", QStringLiteral("Создать Стройку"));
    actStroykaDelete = action("actStroykaDelete", QStringLiteral("Удалить Стройку"));
    actSmetaClose = action("actSmetaClose", QStringLiteral("Закрыть смету"));
    actConfig = action("actConfig", QStringLiteral("Параметры"));
    // Nothing is connected to these two actions here, and they stay disabled.
    actStroykaNew->setEnabled(false);
    actStroykaDelete->setEnabled(false);
    connect(aiLoad, &QAction::triggered, this, &TfmMain::load);
    connect(aiExit, &QAction::triggered, this, &QWidget::close);
    connect(actSmetaClose, &QAction::triggered, this, &TfmMain::CloseActiveSmeta);
    connect(actConfig, &QAction::triggered, this, &TfmMain::config);

    QMenu *file = menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(aiLoad);
    file->addSeparator();
    file->addAction(aiExit);
    QMenu *smeta = menuBar()->addMenu(QStringLiteral("Смета"));
    smeta->addAction(actStroykaNew);
    smeta->addAction(actStroykaDelete);
    smeta->addSeparator();
    smeta->addAction(actSmetaClose);
    menuBar()->addMenu(QStringLiteral("Сервис"))->addAction(actConfig);

    QToolBar *bar = addToolBar(QStringLiteral("Команды"));
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(aiLoad);
    // widgetForAction returns the button only once the action is on the bar, so the size is set
    // after addAction.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(aiLoad)))
        button->setFixedSize(68, 36);
}

bool TfmMain::CreateSmetaTabSheet(const QString &stFile)
{
    // The count comes from m_arrFrmSmeta, which grows and shrinks in step with the tabs.
    if (ActivePageSmetaCount() >= MaxSmetaTabs)
        return false;
    auto *frame = new TfrmSmeta(m_settings, m_dm, m_ui);
    m_arrFrmSmeta.push_back(frame);
    pcMain->addTab(frame, QFileInfo(stFile).fileName());
    // Making the tab current first sets m_activePageSmeta to the new slot and shows the frame
    // while OpenSmeta asks for a sheet.
    pcMain->setCurrentWidget(frame);
    frame->OpenSmeta(stFile, m_chooseSheet);
    return true;
}

void TfmMain::CloseActiveSmeta()
{
    if (m_arrFrmSmeta.empty() || m_activePageSmeta < 1)
        return;
    if (!m_ui.confirm(QStringLiteral("Закрыть смету?")))
        return;
    // With m_activePageSmeta 3, the third tab, the frame is element 2 of the array.
    const size_t slot = size_t(m_activePageSmeta - 1);
    TfrmSmeta *frame = m_arrFrmSmeta[slot];
    // Later slots move one place down, so that slots follow the pages again.
    m_arrFrmSmeta.erase(m_arrFrmSmeta.begin() + qsizetype(slot));
    // removeTab only detaches the page, so the frame is deleted afterwards.
    pcMain->removeTab(pcMain->indexOf(frame));
    delete frame;
    // This is read again after removal: when the last tab closes, currentIndex is -1 and the
    // active slot becomes 0.
    m_activePageSmeta = pcMain->currentIndex() + 1;
}

void TfmMain::load()
{
    const QString file = m_ui.chooseOpenFile(QStringLiteral("Загрузить"),
                                             QStringLiteral("Книги Excel (*.xls *.xlsx *.ods);;Все файлы (*)"));
    // Nothing is opened when no file name comes back.
    if (!file.isEmpty())
        CreateSmetaTabSheet(file);
}

void TfmMain::config()
{
    TfmConfig dialog(m_settings, this);
    dialog.exec();
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // The data module is disconnected before the window's own close handling runs.
    m_dm.DisConnect();
    QMainWindow::closeEvent(event);
}

} // namespace verdix
