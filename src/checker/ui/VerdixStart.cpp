#include "checker/ui/VerdixStart.h"

#include "common/IniFile.h"
#include "common/RegionalSettings.h"
#include "common/ui/ServerLogin.h"
#include "common/ui/SignalClosing.h"
#include "common/ui/WidgetInteraction.h"

#include <QDir>
#include <QFile>
#include <QStatusBar>

namespace verdix {

VerdixStart::VerdixStart(const QString &workDir, UserInteraction &user)
    : m_ui(user, [this](const QString &text) {
          if (m_window)
              m_window->statusBar()->showMessage(text, 5000);
          else
              m_startStatus = text;
      })
{
    const IniFile ini(GlobalRec::iniPath(workDir));
    applyRegionalSettings(ini);
    m_settings = GlobalRec::read(workDir);
    m_dm.ConnectIB(ini, workDir, m_ui);
    m_dm.ConnectDB(ini, workDir, m_ui);
    m_window = std::make_unique<TfmMain>(m_settings, m_dm, m_ui);
    // Kept until the user's first command says something else.
    if (!m_startStatus.isEmpty())
        m_window->statusBar()->showMessage(m_startStatus);
}

int runVerdixWindow(const QString &workDir)
{
    WidgetInteraction widgets;
    widgets.setInitialFolder(workDir);
    // The tool works without the estimate store, so giving up the login only leaves it out.
    const QString store = QDir(workDir).filePath(QStringLiteral("BASE/SMETA.FDB"));
    if (QFile::exists(store))
        logInToServer(GlobalRec::iniPath(workDir), store, widgets);
    VerdixStart start(workDir, widgets);
    TfmMain &window = start.window();
    widgets.setParentWidget(&window);
    window.showMaximized();
    const int rc = execUntilSignal();
    // After a signal the window is still open: it closes as its exit action closes it.
    if (window.isVisible())
        window.close();
    return rc;
}

} // namespace verdix
