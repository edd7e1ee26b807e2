#pragma once

#include <QString>

namespace verdix {

// The checking tool's settings for the run: the working folder (the current folder
// at start) and "Округлять итоги", kept in verdix.ini there (section CONFIG,
// key RoundSumma). The normative base and regional keys of the same file are read
// as kamdor.ini's are.
struct GlobalRec
{
    QString WorkingDir;
    bool RoundSumma = false;

    static QString iniPath(const QString &workingDir); // workingDir/verdix.ini
    static GlobalRec read(const QString &workingDir);
    // Writes RoundSumma into the settings file, leaving its other keys alone.
    void writeRoundSumma() const;
};

} // namespace verdix
