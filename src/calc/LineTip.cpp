/*
 * Maps a line's type letter to its display colour and its role as a section or heading line, and a
 * total type to its heading. Letters are compared after trimming, and anything other than a single
 * character gets the default colour.
 */
#include "calc/LineTip.h"

#include "calc/TypesPTO.h"

TipColour TipToColour(const QString &tip)
{
    const QString letter = tip.trimmed();
    if (letter.size() != 1)
        return TipColour::Default;
    switch (letter.front().unicode()) {
    case 'Z':
    case 'G':
        return TipColour::Blue;
    case 'E':
    case 'F':
    case 'N':
        return TipColour::Green;
    case 'M':
    case 'O':
    case 'P':
    case 'X':
        return TipColour::Red;
    default:
        return TipColour::Default;
    }
}

bool IsRazdelTip(const QString &tip)
{
    return tip.trimmed() == u"Z";
}

bool IsHeadingTip(const QString &tip)
{
    return IsRazdelTip(tip) || tip.trimmed() == u"G";
}

QString ItogName(int tipItog)
{
    // Only itogSmr and itogObo have headings; every other total type gives a dash.
    switch (tipItog) {
    case itogSmr:
        return QStringLiteral("СТРОИТЕЛЬНО-МОНТАЖНЫЕ РАБОТЫ");
    case itogObo:
        return QStringLiteral("ОБОРУДОВАНИЕ");
    default:
        return QStringLiteral("-");
    }
}
