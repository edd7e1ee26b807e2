/*
 * Builds the paths of a project's acts folder and its database from the working folder, as strings
 * only.
 */
#include "acts/AktFolder.h"

#include "acts/WorkTemplate.h"
#include "common/text/TextRoutines.h"
#include "store/WorkingFolder.h"

QString GetDataDir(const QString &workDir, const InfoStroykaRec &stroyka)
{
    // Unsafe characters are replaced before the name is cut to 60 characters and trimmed.
    const QString name = SafeFileName(QStringLiteral("%1_%2_%3").arg(stroyka.StrKod).arg(stroyka.StrNum, stroyka.StrName));
    return WorkingFolder::dataDir(workDir) + u'/' + name.left(60).trimmed();
}

QString AktWorkFile(const QString &dataDir)
{
    return dataDir + u'/' + WorkTemplate::fileName();
}
