/*
 * Keeps the settings in verdix.ini of the working folder. read fills a GlobalRec, with RoundSumma
 * false when the key is absent, and writeRoundSumma writes only that key back and syncs the file.
 */
#include "checker/GlobalRec.h"

#include "common/IniFile.h"

#include <QDir>

namespace verdix {

namespace {

const QString kSection = QStringLiteral("CONFIG");
const QString kRoundSumma = QStringLiteral("RoundSumma");

} // namespace

QString GlobalRec::iniPath(const QString &workingDir)
{
    return QDir(workingDir).filePath(QStringLiteral("verdix.ini"));
}

GlobalRec GlobalRec::read(const QString &workingDir)
{
    GlobalRec rec;
    rec.WorkingDir = workingDir;
    rec.RoundSumma = IniFile(iniPath(workingDir)).readBool(kSection, kRoundSumma, false);
    return rec;
}

void GlobalRec::writeRoundSumma() const
{
    IniFile ini(iniPath(WorkingDir));
    ini.writeBool(kSection, kRoundSumma, RoundSumma);
    ini.sync();
}

} // namespace verdix
