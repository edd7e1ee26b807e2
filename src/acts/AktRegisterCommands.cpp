/*
 * Implements the register's user commands. Deletion asks for confirmation and then removes the row
 * in its own transaction. Adding a ready-made acts file takes two steps: BeginAktFile only asks,
 * lets the user pick a file and builds an unsaved row with a drawn key, and SaveAktFile writes
 * that row and commits.
 */
#include "acts/AktRegisterCommands.h"

#include "common/UserInteraction.h"
#include "common/db/StoreTransaction.h"

bool DeleteAktStroykaCommand(db::Connection &smeta, int kodAktStroyka, UserInteraction &ui)
{
    // If the user declines, false is returned and nothing is written.
    if (!ui.confirm(QStringLiteral("Удалить из Актов Стройку?")))
        return false;
    // The delete is committed in its own transaction before true is returned.
    StoreTransaction deleting(smeta);
    smeta.execute(QStringLiteral("DELETE FROM AKT_STROYKA WHERE KOD = ?"), {kodAktStroyka});
    deleting.commit();
    return true;
}

std::optional<AktStroykaRow> BeginAktFile(db::Connection &smeta, UserInteraction &ui)
{
    if (ui.ask(QStringLiteral("Добавить готовый файл Актов WORK.FDB?"), UserInteraction::Icon::Warning,
               {UserInteraction::Button::Yes, UserInteraction::Button::No}) != UserInteraction::Button::Yes)
        return std::nullopt;
    const QString file = ui.chooseOpenFile(QStringLiteral("Файл Актов"), QString());
    // An empty path means the user cancelled the file dialog.
    if (file.isEmpty())
        return std::nullopt;
    AktStroykaRow row;
    // Drawing the key here means AktRegister::add keeps it instead of drawing another.
    row.KOD = int(smeta.nextId(QStringLiteral("GEN_AKT_STROYKA_ID")));
    row.NUM = QStringLiteral("БЕЗ НОМЕРА");
    row.NAME = QStringLiteral("БЕЗ НАЗВАНИЯ");
    row.BASE_FILE = file;
    return row;
}

int SaveAktFile(db::Connection &smeta, AktStroykaRow &row)
{
    // Unlike AktRegister::add, this commits on its own.
    StoreTransaction saving(smeta);
    AktRegister::add(smeta, row);
    saving.commit();
    return row.KOD;
}
