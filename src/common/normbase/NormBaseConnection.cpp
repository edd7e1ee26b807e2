/*
 * Reads the base folder from the settings and asks ConnectDB to open it. ConnectDB returns empty
 * text on success and otherwise the reason. The warning shows that reason followed by a note that
 * the commands which need the base are unavailable.
 */
#include "common/normbase/NormBaseConnection.h"

#include "common/normbase/NormBaseSettings.h"
#include "common/UserInteraction.h"

bool connectNormBase(TfmDMBaseNorm &base, const IniFile &ini, const QString &workDir, UserInteraction &ui,
                     TfmDMBaseNorm::Units units)
{
    const QString failure = base.ConnectDB(NormBaseSettings::read(ini, workDir).dir, units);
    if (failure.isEmpty())
        return true;
    ui.warning(failure + QStringLiteral("\nНормативная база не подключена: команды, которым она нужна, недоступны."));
    return false;
}
