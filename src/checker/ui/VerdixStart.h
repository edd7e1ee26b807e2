#pragma once

#include "checker/GlobalRec.h"
#include "checker/DM.h"
#include "checker/ui/Main.h"
#include "common/ui/StatusInteraction.h"

#include <memory>

namespace verdix {

// The tool as started in a working folder: its settings, its data module connected
// and its main window, not yet shown. What fails to connect is told through `user`;
// a folder without the estimate store is said in the window's status line only.
class VerdixStart
{
public:
    VerdixStart(const QString &workDir, UserInteraction &user);

    TfmMain &window() { return *m_window; }

private:
    GlobalRec m_settings;
    TfmDM m_dm;
    QString m_startStatus; // said before the window existed
    StatusInteraction m_ui;
    std::unique_ptr<TfmMain> m_window;
};

// Start-up and run of the window in the working folder; returns the exit code.
int runVerdixWindow(const QString &workDir);

} // namespace verdix
