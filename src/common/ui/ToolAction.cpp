/*
 * Creates an action owned by owner: its text and tool tip are the full hint, and its icon text is
 * the short caption.
 */
#include "common/ui/ToolAction.h"

#include <QAction>

QAction *newToolAction(QObject *owner, const char *name, const QString &hint, const QString &caption)
{
    auto *action = new QAction(hint, owner);
    action->setObjectName(QLatin1String(name));
    action->setIconText(caption);
    action->setToolTip(hint);
    return action;
}
