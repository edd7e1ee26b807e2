#pragma once

#include <QHash>
#include <QList>

class QSplitter;
class QWidget;

// A window's size, its splitters' positions and its grids' column widths are kept between
// runs, per user, in the platform's usual place for settings (QSettings), under the
// window's object name and each splitter's or grid's object name.

// Saves the window's size and place, the sizes of the given splitters' parts and the
// column widths of its named grids.
void saveWindowState(const QWidget *window, const QList<QSplitter *> &splitters);
// Gives the window its saved size and place; false when none is saved.
bool restoreWindowGeometry(QWidget *window);
// Gives the named grids their saved column widths.
void restoreColumnWidths(QWidget *window);
// The saved sizes of the parts of the window's named splitters, for those saved.
QHash<QSplitter *, QList<int>> savedSplitterSizes(const QWidget *window);
