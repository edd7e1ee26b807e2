#pragma once

#include <QString>

// The program-wide settings of one run of Kamdor.
struct GlobalVarRec
{
    QString WorkingDir;
    QString ResultDir;
    QString SavesDir;
    int ROUND_NUMBER = 6;
    bool FlagShowRazdel = false; // from kamdor.ini
};

// The folders of a working folder and the fixed rounding, as set at start-up.
GlobalVarRec StartGlobalVars(const QString &workDir);

// The one setting of kamdor.ini: SHOW_RAZDEL_AKT of section CONFIG (default false).
bool ReadShowRazdel(const QString &workDir);
// Writes it as 1 or 0.
void WriteShowRazdel(const QString &workDir, bool show);
