#pragma once

#include <QString>

// What the line type letter TIP and the total type TIP_ITOG mean to the program.

// The colour the line grids show a line in.
enum class TipColour { Default, Green, Red, Blue };
TipColour TipToColour(const QString &tip);
// "Z": a section heading, which starts a new section for the section totals.
bool IsRazdelTip(const QString &tip);
// "Z" and "G": headings, which have no resource panel.
bool IsHeadingTip(const QString &tip);

// The name shown for a totals row of the total type ("-" for types 3 to 5 and any other).
QString ItogName(int tipItog);
