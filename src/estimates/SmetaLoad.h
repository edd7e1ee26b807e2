#pragma once

#include "estimates/SmetaParser.h"

class SheetPreview;
class UserInteraction;

namespace db {
class Connection;
}

// The load of the estimate kodSmeta from a workbook: asks before replacing rows
// loaded earlier ("Смета уже содержит данные,. Перезаписать?"), asks for the file,
// reads its first sheet, shows it for confirmation, recognises the layout's lines
// and stores them (StoreLoadedSmeta). Nothing is changed until the user has chosen
// a file and confirmed the preview.
//
// Returns true when the rows were loaded (status "Загружен"); false when the user
// declined the question, the file dialog or the preview. Throws AppError ("Смета с
// кодом K не найдена", workbook, parser or database errors), with the estimate left
// as it was.
bool LoadSmeta(db::Connection &smeta, int kodSmeta, SmetaLayout layout, UserInteraction &ui, SheetPreview &preview);
