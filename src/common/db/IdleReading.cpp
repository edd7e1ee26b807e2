/*
 * Hooks the main thread's event dispatcher so that, each time it is about to block, the registry
 * ends the reading transactions of the open connections.
 */
#include "common/db/IdleReading.h"

#include "common/db/AttachmentRegistry.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace db {

void endReadingWhenIdle()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(app->thread());
    // A QPointer turns null when its dispatcher is destroyed, so a later dispatcher gets hooked
    // anew, while repeated calls with the same one add nothing.
    static QPointer<QAbstractEventDispatcher> watched;
    if (!dispatcher || watched == dispatcher)
        return;
    watched = dispatcher;
    // The dispatcher is also the context object, so the connection goes away with it.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { AttachmentRegistry::endReading(); });
}

} // namespace db
