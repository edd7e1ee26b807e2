#include "NormBaseConnection.h"

#include "NormBaseSettings.h"
#include "UserInteraction.h"

bool connectNormBase(TfmDMBaseNorm &base, const IniFile &ini, const QString &workDir, UserInteraction &ui,
                     TfmDMBaseNorm::Units units)
{
    const QString failure = base.ConnectDB(NormBaseSettings::read(ini, workDir).dir, units);
    if (failure.isEmpty())
        return true;
    ui.warning(failure + QStringLiteral("\nНормативная база не подключена: команды, которым она нужна, недоступны."));
    return false;
}
