/*
 * Fills a run's folder paths from a working folder and reads or writes the SHOW_RAZDEL_AKT flag of
 * kamdor.ini's CONFIG section.
 */
#include "store/GlobalVar.h"

#include "common/IniFile.h"
#include "store/WorkingFolder.h"

namespace {

const QString kConfig = QStringLiteral("CONFIG");
const QString kShowRazdel = QStringLiteral("SHOW_RAZDEL_AKT");

} // namespace

GlobalVarRec StartGlobalVars(const QString &workDir)
{
    // ROUND_NUMBER and FlagShowRazdel keep their defaults; the flag is read separately by
    // ReadShowRazdel().
    GlobalVarRec g;
    g.WorkingDir = workDir;
    g.ResultDir = WorkingFolder::resultDir(workDir);
    g.SavesDir = WorkingFolder::savesDir(workDir);
    return g;
}

bool ReadShowRazdel(const QString &workDir)
{
    return IniFile(WorkingFolder::iniPath(workDir)).readBool(kConfig, kShowRazdel, false);
}

void WriteShowRazdel(const QString &workDir, bool show)
{
    IniFile ini(WorkingFolder::iniPath(workDir));
    ini.writeBool(kConfig, kShowRazdel, show);
    ini.sync();
}
