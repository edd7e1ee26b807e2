#include "kamdor/ui/SpravController.h"

#include "common/ErrorBoundary.h"
#include "estimates/DM.h"
#include "kamdor/ui/MainActions.h"
#include "sprav/ui/Sprav.h"

#include <QAction>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

struct Book
{
    QAction *MainActions::*action;
    const char *caption;
    std::unique_ptr<DataSet> TfmDM::*dataSet;
    // The display labels of its fields.
    std::vector<std::pair<const char *, const char *>> labels;
};

const Book kBooks[] = {
    {&MainActions::actSpravYear, "Год", &TfmDM::ibSPYear, {{"KOD", "Код"}, {"NAME", "Год"}}},
    {&MainActions::catSpravMonth, "Месяц", &TfmDM::ibSPMonth, {{"KOD", "Код"}, {"NAME", "Месяц"}}},
    {&MainActions::actSpravOpred, "Определители", &TfmDM::ibSPOpred, {}},
    {&MainActions::actSpravItog, "Итоги", &TfmDM::ibSPItog, {}},
};

} // namespace

SpravController::SpravController(const MainActions &actions, TfmDM &dm, UserInteraction &ui, QWidget *window)
    : QObject(window), m_actions(actions), m_fmSprav(new TfmSprav(ui, window))
{
    for (const Book &book : kBooks) {
        connect(actions.*book.action, &QAction::triggered, this, [this, &book, &dm, &ui] {
            DataSet *ds = (dm.*book.dataSet).get();
            if (!ds)
                return;
            for (const auto &[field, label] : book.labels)
                ds->setCaption(QLatin1String(field), QString::fromUtf8(label));
            // The list as others may have changed it since the start.
            if (guarded(ui, [ds] { ds->open(); }))
                m_fmSprav->OpenSp(QString::fromUtf8(book.caption), ds, {});
        });
    }
    setStoreOpen(false);
}

void SpravController::setStoreOpen(bool open)
{
    for (const Book &book : kBooks)
        (m_actions.*book.action)->setEnabled(open);
}
