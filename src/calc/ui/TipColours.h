#pragma once

#include "calc/LineTip.h"

#include <QColor>

// The grid colour of a line type; an invalid colour leaves the grid's own.
QColor TipQColor(const QString &tip);
