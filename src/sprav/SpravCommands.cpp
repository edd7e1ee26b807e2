/*
 * Commits reference-book changes one at a time. When a write fails, the pending row is cancelled
 * before the error is rethrown.
 */
#include "sprav/SpravCommands.h"

#include "common/AppError.h"
#include "common/UserInteraction.h"
#include "common/dataset/DataSet.h"
#include "common/dataset/IBFun.h"

void postOrGiveUp(DataSet &ds)
{
    try {
        PostAndCommit(ds);
    } catch (...) {
        ds.cancel();
        throw;
    }
}

bool askAndDelete(DataSet &ds, UserInteraction &ui)
{
    // With no current row (an empty list) there is nothing to delete, and the user is not asked.
    if (ds.currentRow() < 0)
        return false;
    if (ui.ask(QStringLiteral("Удалить запись?"), UserInteraction::Icon::Question,
               {UserInteraction::Button::Ok, UserInteraction::Button::Cancel}) != UserInteraction::Button::Ok)
        return false;
    DeleteAndCommit(ds);
    return true;
}

int addSpravRow(DataSet &ds, const std::vector<std::pair<QString, QString>> &values)
{
    // If a field cannot be set, the appended row is cancelled, so no half-filled row is left
    // pending.
    ds.append();
    try {
        for (const auto &[field, text] : values)
            ds.setField(field, text.isEmpty() ? QVariant() : QVariant(text));
    } catch (...) {
        ds.cancel();
        throw;
    }
    postOrGiveUp(ds);
    // The key is read after posting because it comes from the generator, not from values.
    return ds.integer(QStringLiteral("KOD"));
}

bool deleteSpravRow(DataSet &ds, int kod, UserInteraction &ui)
{
    const auto row = ds.find({QStringLiteral("KOD")}, {QString::number(kod)});
    // An unknown key throws, while false is kept for a declined confirmation.
    if (!row)
        throw AppError(QStringLiteral("Запись с кодом %1 не найдена").arg(kod));
    ds.setCurrentRow(*row);
    return askAndDelete(ds, ui);
}
