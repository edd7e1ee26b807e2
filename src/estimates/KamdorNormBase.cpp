/*
 * Connects the normative base at the folder that the working folder's settings name, and returns
 * ConnectDB's failure text.
 */
#include "KamdorNormBase.h"

#include "IniFile.h"
#include "WorkingFolder.h"
#include "normbase/NormBaseSettings.h"
#include "normbase/TfmDMBaseNorm.h"

QString connectKamdorNormBase(TfmDMBaseNorm &base, const QString &workDir)
{
    return base.ConnectDB(NormBaseSettings::read(IniFile(WorkingFolder::iniPath(workDir)), workDir).dir);
}
