/*
 * Keeps a window's geometry, splitter sizes and grid header states in per-user QSettings under
 * kOrganization and the application name. The keys are "window/geometry", "window/splitters/name"
 * and "window/columns/grid", where window is the window's object name. Saving takes the splitters
 * it is given, while savedSplitterSizes finds them by object name among the window's children, so
 * only named splitters come back. Those sizes are returned to the caller, not applied.
 */
#include "common/ui/WindowState.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSettings>
#include <QSplitter>

namespace {

QString windowKey(const QWidget *window, const QString &key)
{
    return window->objectName() + u'/' + key;
}

// Both programs keep theirs under one organisation, each in a file of its own.
const QString kOrganization = QStringLiteral("Kamdor");

// The column titles of the window's named grids and trees, by the grid's name.
QList<std::pair<QString, QHeaderView *>> gridHeaders(const QWidget *window)
{
    QList<std::pair<QString, QHeaderView *>> headers;
    // findChildren searches the whole widget tree. Grids that share an object name share one key,
    // and the last one written wins.
    for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
        const auto *view = qobject_cast<const QAbstractItemView *>(header->parentWidget());
        if (header->orientation() == Qt::Horizontal && view && !view->objectName().isEmpty())
            headers.append({view->objectName(), header});
    }
    return headers;
}

} // namespace

void saveWindowState(const QWidget *window, const QList<QSplitter *> &splitters)
{
    QSettings settings(QSettings::UserScope, kOrganization, QCoreApplication::applicationName());
    settings.setValue(windowKey(window, QStringLiteral("geometry")), window->saveGeometry());
    for (const QSplitter *splitter : splitters) {
        QVariantList sizes;
        // Sizes are stored as a variant list, which savedSplitterSizes reads back with toList.
        for (int size : splitter->sizes())
            sizes << size;
        settings.setValue(windowKey(window, QStringLiteral("splitters/") + splitter->objectName()), sizes);
    }
    for (const auto &[name, header] : gridHeaders(window))
        settings.setValue(windowKey(window, QStringLiteral("columns/") + name), header->saveState());
}

bool restoreWindowGeometry(QWidget *window)
{
    const QSettings settings(QSettings::UserScope, kOrganization, QCoreApplication::applicationName());
    const QByteArray geometry = settings.value(windowKey(window, QStringLiteral("geometry"))).toByteArray();
    // False too when restoreGeometry rejects the stored data.
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

void restoreColumnWidths(QWidget *window)
{
    const QSettings settings(QSettings::UserScope, kOrganization, QCoreApplication::applicationName());
    for (const auto &[name, header] : gridHeaders(window)) {
        const QByteArray state = settings.value(windowKey(window, QStringLiteral("columns/") + name)).toByteArray();
        if (!state.isEmpty())
            header->restoreState(state);
    }
}

QHash<QSplitter *, QList<int>> savedSplitterSizes(const QWidget *window)
{
    const QSettings settings(QSettings::UserScope, kOrganization, QCoreApplication::applicationName());
    QHash<QSplitter *, QList<int>> saved;
    for (QSplitter *splitter : window->findChildren<QSplitter *>()) {
        if (splitter->objectName().isEmpty())
            continue;
        QList<int> sizes;
        for (const QVariant &size : settings.value(windowKey(window, QStringLiteral("splitters/") + splitter->objectName())).toList())
            sizes << size.toInt();
        // A saved list whose length differs from the splitter's current part count is left out,
        // for example 2 sizes for 3 parts. A missing key reads as an empty list and is left out
        // for any splitter with parts.
        if (sizes.size() == splitter->count())
            saved.insert(splitter, sizes);
    }
    return saved;
}
