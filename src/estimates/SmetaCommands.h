#pragma once

#include <optional>

class SheetPreview;
class TfmDMBaseNorm;
class UserInteraction;

namespace db {
class Connection;
}

// What the estimate commands work with: the estimate store, the normative base,
// the user and the sheet preview.
struct SmetaImportContext
{
    db::Connection &smeta;
    const TfmDMBaseNorm &norm;
    UserInteraction &ui;
    SheetPreview &preview;
};

// The commands of the main window over one estimate, with their messages. Each
// returns the estimate's new status, or nothing when it did not change; failures
// (workbook, recognition, database, normative base) are told with their message.

// "Загрузить Смету": loads a plain sheet; "Данные успешно прочитаны.", or
// "Ошибка чтения." when the load was declined. A missing estimate is told as such.
std::optional<int> LoadSmetaExcelCommand(const SmetaImportContext &context, int kodSmeta);
// "Загрузить смету подготовленую для Kamdor": loads a prepared sheet and processes
// it; "Данные успешно прочитаны и обработаны.". When the processing fails the
// estimate stays loaded.
std::optional<int> LoadSmetaKamdorCommand(const SmetaImportContext &context, int kodSmeta);
// "Обрабртать Смету": processes the loaded rows; "Обработка завершена.".
std::optional<int> SmetaProcessingCommand(const SmetaImportContext &context, int kodSmeta);
