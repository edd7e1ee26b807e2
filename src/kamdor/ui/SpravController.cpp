/*
 * Wires each command of kMenu to a handler that opens that book's dataset in the single TfmSprav
 * window. All four commands are switched on and off together with the store, and they start
 * switched off.
 */
#include "kamdor/ui/SpravController.h"

#include "common/ErrorBoundary.h"
#include "kamdor/ui/MainActions.h"
#include "sprav/SpravBooks.h"
#include "sprav/ui/Sprav.h"

#include <QAction>
#include <QWidget>
#include <utility>

namespace {

// The menu's command of each book.
const std::pair<const char *, QAction *MainActions::*> kMenu[] = {
    {"year", &MainActions::actSpravYear},
    {"month", &MainActions::catSpravMonth},
    {"opred", &MainActions::actSpravOpred},
    {"itog", &MainActions::actSpravItog},
};

} // namespace

SpravController::SpravController(const MainActions &actions, SpravDataSets &books, UserInteraction &ui, QWidget *window)
    : QObject(window), m_actions(actions), m_fmSprav(new TfmSprav(ui, window))
{
    for (const auto &[name, action] : kMenu) {
        // Each name in kMenu must be known to findSpravBook, because its result is dereferenced.
        // The book, books and ui are captured by reference, so they must outlive this controller.
        const SpravBook &book = *findSpravBook(QLatin1String(name));
        connect(actions.*action, &QAction::triggered, this, [this, &book, &books, &ui] {
            DataSet *ds = nullptr;
            if (guarded(ui, [&] { ds = openSpravBook(book, books); }) && ds)
                m_fmSprav->OpenSp(QString::fromUtf8(book.caption), ds, {});
        });
    }
    setStoreOpen(false);
}

void SpravController::setStoreOpen(bool open)
{
    for (const auto &[name, action] : kMenu)
        (m_actions.*action)->setEnabled(open);
}
