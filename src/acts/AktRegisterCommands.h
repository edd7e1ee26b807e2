#pragma once

#include "acts/AktRegister.h"

#include <optional>

class UserInteraction;

namespace db {
class Connection;
}

// The commands of the acts register on the page "Акт".

// "УдалитьСтройку (Акт)": after "Удалить из Актов Стройку?" deletes the register row;
// the project's folder and its WORK.FDB stay on disk. True when deleted.
bool DeleteAktStroykaCommand(db::Connection &smeta, int kodAktStroyka, UserInteraction &ui);

// "Добавить файл Акта", first half: after "Добавить готовый файл Актов WORK.FDB?" the
// user chooses a file; the new row for it ("БЕЗ НОМЕРА", "БЕЗ НАЗВАНИЯ", other keys 0)
// with its own key drawn, not yet saved. Nothing when the user declines or chooses no file.
std::optional<AktStroykaRow> BeginAktFile(db::Connection &smeta, UserInteraction &ui);
// The second half, once the user has accepted the row: saves it and commits; its key.
int SaveAktFile(db::Connection &smeta, AktStroykaRow &row);
