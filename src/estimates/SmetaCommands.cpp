/*
 * Wraps LoadSmeta and ProcessSmeta for the menu commands. guarded returns false when a step
 * failed, so the commands only choose the message and the status to return.
 */
#include "estimates/SmetaCommands.h"

#include "estimates/SmetaLoad.h"
#include "estimates/SmetaProcessing.h"
#include "estimates/SmetaRows.h"
#include "common/ErrorBoundary.h"

namespace {

// The load of either layout: true when the rows were loaded.
bool load(const SmetaImportContext &c, int kodSmeta, SmetaLayout layout)
{
    bool loaded = false;
    // "Ошибка чтения." is shown only when the load ran without failing but returned false, meaning
    // the user declined. A failure that guarded reports is not told a second time.
    if (guarded(c.ui, [&] { loaded = LoadSmeta(c.smeta, kodSmeta, layout, c.ui, c.preview); }) && !loaded)
        c.ui.tell(QStringLiteral("Ошибка чтения."), UserInteraction::Icon::None);
    return loaded;
}

bool process(const SmetaImportContext &c, int kodSmeta)
{
    if (!guarded(c.ui, [&] { ProcessSmeta(c.smeta, c.norm, kodSmeta, c.ui); }))
        return false;
    c.ui.tell(QStringLiteral("Обработка завершена."), UserInteraction::Icon::None);
    return true;
}

} // namespace

std::optional<int> LoadSmetaExcelCommand(const SmetaImportContext &context, int kodSmeta)
{
    if (!load(context, kodSmeta, SmetaLayout::Plain))
        return std::nullopt;
    context.ui.tell(QStringLiteral("Данные успешно прочитаны."), UserInteraction::Icon::None);
    return SmetaStatus::Loaded;
}

std::optional<int> LoadSmetaKamdorCommand(const SmetaImportContext &context, int kodSmeta)
{
    if (!load(context, kodSmeta, SmetaLayout::Prepared))
        return std::nullopt;
    // The load has already changed the status, so a failed processing still returns Loaded and not
    // nothing.
    if (!process(context, kodSmeta))
        return SmetaStatus::Loaded;
    context.ui.tell(QStringLiteral("Данные успешно прочитаны и обработаны."), UserInteraction::Icon::None);
    return SmetaStatus::Processed;
}

std::optional<int> SmetaProcessingCommand(const SmetaImportContext &context, int kodSmeta)
{
    if (!process(context, kodSmeta))
        return std::nullopt;
    return SmetaStatus::Processed;
}
