#pragma once

#include <QString>

class QAction;
class QObject;

// A tool bar command: the bar shows the short caption, so that every command fits,
// and the hint tells it whole.
QAction *newToolAction(QObject *owner, const char *name, const QString &hint, const QString &caption);
