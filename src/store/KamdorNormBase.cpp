/*
 * Reads the normative base's folder from the settings in kamdor.ini and connects the base there,
 * returning ConnectDB()'s text.
 */
#include "store/KamdorNormBase.h"

#include "common/IniFile.h"
#include "store/WorkingFolder.h"
#include "common/normbase/NormBaseSettings.h"
#include "common/normbase/TfmDMBaseNorm.h"

QString connectKamdorNormBase(TfmDMBaseNorm &base, const QString &workDir)
{
    return base.ConnectDB(NormBaseSettings::read(IniFile(WorkingFolder::iniPath(workDir)), workDir).dir);
}
