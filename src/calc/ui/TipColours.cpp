/*
 * Maps a line type's colour class to a concrete QColor. Default yields an invalid QColor.
 */
#include "calc/ui/TipColours.h"

QColor TipQColor(const QString &tip)
{
    switch (TipToColour(tip)) {
    case TipColour::Green:
        return QColor(0, 128, 0);
    case TipColour::Red:
        return QColor(255, 0, 0);
    case TipColour::Blue:
        return QColor(0, 0, 255);
    case TipColour::Default:
        break;
    }
    return {};
}
