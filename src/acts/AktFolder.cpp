#include "acts/AktFolder.h"

#include "acts/WorkTemplate.h"
#include "estimates/WorkingFolder.h"

namespace {

bool refusedInName(QChar c)
{
    return c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c);
}

} // namespace

QString GetDataDir(const QString &workDir, const InfoStroykaRec &stroyka)
{
    QString name = QStringLiteral("%1_%2_%3").arg(stroyka.StrKod).arg(stroyka.StrNum, stroyka.StrName);
    for (QChar &c : name)
        if (refusedInName(c))
            c = u'_';
    return WorkingFolder::dataDir(workDir) + u'/' + name.left(60).trimmed();
}

QString AktWorkFile(const QString &dataDir)
{
    return dataDir + u'/' + WorkTemplate::fileName();
}
