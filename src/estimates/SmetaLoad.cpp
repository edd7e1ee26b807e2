/*
 * Runs one load of an estimate in the order of the user's steps: look up its name, confirm the
 * overwrite, choose the file, read it, preview it, parse it and store it. Every early return
 * leaves the store untouched, since the only write is StoreLoadedSmeta at the end.
 */
#include "estimates/SmetaLoad.h"

#include "estimates/LoadedSmetaStore.h"
#include "estimates/SheetPreview.h"
#include "estimates/SmetaRows.h"
#include "estimates/SmetaTree.h"
#include "common/UserInteraction.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/workbook/ExcelToGrid.h"

#include <optional>

namespace {

std::optional<QString> smetaName(db::Connection &smeta, int kodSmeta)
{
    // The estimate's name becomes the name of the new section.
    db::Cursor c = smeta.query(QStringLiteral("SELECT NAME FROM SMETA WHERE KOD = ?"), {int32_t(kodSmeta)});
    if (!c.next())
        return std::nullopt;
    return c.toString(0);
}

} // namespace

bool LoadSmeta(db::Connection &smeta, int kodSmeta, SmetaLayout layout, UserInteraction &ui, SheetPreview &preview)
{
    const std::optional<QString> name = smetaName(smeta, kodSmeta);
    if (!name)
        throw AppError(NotFoundText(TreeLevel::Smeta, kodSmeta));
    // Asked only when rows are already loaded; any answer other than Yes cancels.
    if (SmetaRows::hasLoaded(smeta, kodSmeta)
        && ui.ask(QStringLiteral("Смета уже содержит данные,. Перезаписать?"), UserInteraction::Icon::Warning,
                  {UserInteraction::Button::Yes, UserInteraction::Button::Cancel})
               != UserInteraction::Button::Yes)
        return false;

    const QString file = ui.chooseOpenFile(QStringLiteral("Загрузить Смету"),
                                           QStringLiteral("Книги (*.xlsx *.xls *.ods);;Все файлы (*)"));
    // An empty path means the dialog was cancelled.
    if (file.isEmpty())
        return false;
    ui.status(QStringLiteral("Чтение файла %1").arg(file));
    workbook::ExcelToGrid reader;
    reader.ReadToGrid(file, QString(), ui);
    if (!preview.ShowPreview(reader.sgExcel()))
        return false;

    // Parsing happens only after the preview, so a recognition error shows up only for a sheet the
    // user confirmed.
    const ParsedSmeta parsed = ParseSmeta(reader.sgExcel(), layout);
    StoreLoadedSmeta(smeta, kodSmeta, *name, parsed, layout, ui);
    return true;
}
