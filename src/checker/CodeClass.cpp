#include "checker/CodeClass.h"

namespace verdix {

int CodeClass(const QString &kode)
{
    QString code = kode;
    code.remove(u' ');
    if (code.isEmpty())
        return 0;
    const QChar first = code.front();
    // The Cyrillic capital С is a rate letter even before 310: only the small
    // one and the Latin C mark the material book С310.
    if (QStringView(u"ЕеEeЦцС").contains(first))
        return 1;
    if (QStringView(u"сCc").contains(first))
        return code.section(u'-', 0, 0).mid(1) == u"310" ? 19 : 1;
    if (first == u'У' || first == u'у')
        return 6;
    return 19;
}

} // namespace verdix
