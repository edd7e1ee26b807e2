/*
 * Commands of the acts workspace that add and remove months, acts and estimates in the acts
 * database. Each one checks first, with a lookup and, for deletes, the user's answers. It then
 * does all its writes inside one StoreTransaction and calls commit only after the last write. Acts
 * are made through AktNakopWriter::CreateAktNakop, and their accumulation is removed through
 * DeleteNakop before the AKT rows themselves are deleted. CreateMissingAktsCommand puts its
 * questions to the user only after committing.
 */
#include "acts/AktWorkCommands.h"

#include "acts/AktCalendar.h"
#include "acts/AktMonths.h"
#include "acts/AktNakopWriter.h"
#include "common/UserInteraction.h"
#include "common/db/StoreTransaction.h"

namespace {

// True when AKT_MONTH already has a row for this pair of year and month codes.
bool monthExists(db::Connection &work, int yearCode, int monthCode)
{
    return work.query(QStringLiteral("SELECT 1 FROM AKT_MONTH WHERE KOD_YEAR = ? AND KOD_MONTH = ?"),
                      {int32_t(yearCode), int32_t(monthCode)})
        .next();
}

void addYearIfMissing(db::Connection &work, int yearCode)
{
    // AKT_YEAR keeps one row per year code, and its KOD comes from the generator GEN_AKT_YEAR_ID.
    if (work.query(QStringLiteral("SELECT 1 FROM AKT_YEAR WHERE KOD_YEAR = ?"), {int32_t(yearCode)}).next())
        return;
    work.execute(QStringLiteral("INSERT INTO AKT_YEAR (KOD, KOD_YEAR) VALUES (?, ?)"),
                 {int32_t(work.nextId(QStringLiteral("GEN_AKT_YEAR_ID"))), int32_t(yearCode)});
}

std::vector<int> aktsOf(db::Connection &work, const QString &column, int key)
{
    std::vector<int> akts;
    // column is spliced into the SQL text; the callers pass only the fixed names KOD_AKT_MONTH and
    // KOD_AKT_SMETA.
    db::Cursor c = work.query(QStringLiteral("SELECT KOD FROM AKT WHERE %1 = ?").arg(column), {int32_t(key)});
    while (c.next())
        akts.push_back(c.toInt(0));
    return akts;
}

} // namespace

NewAktMonthOutcome CreateAktMonthCommand(const AktWorkContext &context, int yearCode, int monthCode)
{
    db::Connection &work = context.work;
    // Checked before the transaction starts, so a duplicate month writes nothing.
    if (monthExists(work, yearCode, monthCode)) {
        context.ui.error(QStringLiteral("Месяц уже существует."));
        return {NewAktMonthOutcome::Result::Exists};
    }
    StoreTransaction transaction(work);
    // The year row is written in the same transaction as the month and is committed together with
    // it.
    addYearIfMissing(work, yearCode);
    NewAktMonthOutcome out{NewAktMonthOutcome::Result::Created};
    out.kodMonth = int32_t(work.nextId(QStringLiteral("GEN_AKT_MONTH_ID")));
    work.execute(QStringLiteral("INSERT INTO AKT_MONTH (KOD, KOD_YEAR, KOD_MONTH) VALUES (?, ?, ?)"),
                 {int32_t(out.kodMonth), int32_t(yearCode), int32_t(monthCode)});

    const std::vector<AktSmetaRow> smetas = AktMonths::smetas(work);
    AktNakopWriter writer(work, context.calendar);
    ProgressScope progress(context.ui, int(smetas.size()));
    for (const AktSmetaRow &smeta : smetas) {
        // One act is made per estimate: with three estimates, out.acts ends at 3 and the progress
        // takes three steps.
        writer.CreateAktNakop(smeta.NUM, smeta.NAME, smeta.KOD, out.kodMonth, yearCode, monthCode);
        ++out.acts;
        progress.step();
    }
    transaction.commit();
    return out;
}

int CreateMissingAktsCommand(const AktWorkContext &context)
{
    db::Connection &work = context.work;
    const std::vector<AktMonthRow> months = AktMonths::inViewOrder(work);
    if (months.empty())
        return 0;
    std::vector<std::pair<AktSmetaRow, AktMonthRow>> missing;
    // Every estimate is paired with every month, and each pair without an AKT row is collected.
    // With 2 estimates and 4 months, an estimate added after all 4 were opened yields 4 pairs. All
    // reads finish before the transaction opens.
    db::Statement hasAkt = work.prepare(QStringLiteral("SELECT 1 FROM AKT WHERE KOD_AKT_SMETA = ? AND KOD_AKT_MONTH = ?"));
    for (const AktSmetaRow &smeta : AktMonths::smetas(work))
        for (const AktMonthRow &month : months)
            if (!hasAkt.open({int32_t(smeta.KOD), int32_t(month.KOD)}).next())
                missing.emplace_back(smeta, month);
    if (missing.empty())
        return 0;
    {
        StoreTransaction transaction(work);
        AktNakopWriter writer(work, context.calendar);
        for (const auto &[smeta, month] : missing)
            writer.CreateAktNakop(smeta.NUM, smeta.NAME, smeta.KOD, month.KOD, month.KOD_YEAR, month.KOD_MONTH);
        transaction.commit();
    }
    // Told for the record once the acts are stored (the answer changes nothing), so no
    // transaction waits for the user.
    for (const auto &[smeta, month] : missing)
        context.ui.ask(QStringLiteral("По смете \"%1\" создан акт за %2")
                           .arg(smeta.NAME, AktMonths::displayName(context.calendar, month)),
                       UserInteraction::Icon::Question, {UserInteraction::Button::Yes, UserInteraction::Button::No});
    return int(missing.size());
}

DeleteResult DeleteAktMonthCommand(const AktWorkContext &context, int kodMonth)
{
    db::Connection &work = context.work;
    // A KOD of 0 is taken to mean there is no such month.
    const AktMonthRow month = AktMonths::find(work, kodMonth);
    if (month.KOD == 0) {
        context.ui.error(QStringLiteral("Месяц с кодом %1 не найден.").arg(kodMonth));
        return DeleteResult::NotFound;
    }
    if (!context.ui.confirm(QStringLiteral("Удалить месяц \"%1\" с выполнением?")
                                .arg(context.calendar.monthName(month.KOD_MONTH))))
        return DeleteResult::Declined;

    StoreTransaction transaction(work);
    AktNakopWriter writer(work, context.calendar);
    // The acts go with their month: no act is left naming a month that is gone.
    for (int kodAkt : aktsOf(work, QStringLiteral("KOD_AKT_MONTH"), kodMonth))
        writer.DeleteNakop(kodAkt);
    // The AKT rows are deleted only after DeleteNakop has run for each of them, and the month row
    // goes last. The AKT_YEAR row stays even when it has no months left.
    work.execute(QStringLiteral("DELETE FROM AKT WHERE KOD_AKT_MONTH = ?"), {int32_t(kodMonth)});
    work.execute(QStringLiteral("DELETE FROM AKT_MONTH WHERE KOD = ?"), {int32_t(kodMonth)});
    transaction.commit();
    context.ui.tell(QStringLiteral("Удаление завершено."), UserInteraction::Icon::Information);
    return DeleteResult::Deleted;
}

DeleteResult DeleteAktSmetaCommand(const AktWorkContext &context, int kodSmeta)
{
    db::Connection &work = context.work;
    db::Cursor found = work.query(QStringLiteral("SELECT NAME FROM AKT_SMETA WHERE KOD = ?"), {int32_t(kodSmeta)});
    if (!found.next()) {
        context.ui.error(QStringLiteral("Смета с кодом %1 не найдена.").arg(kodSmeta));
        return DeleteResult::NotFound;
    }
    const QString name = found.toString(0);
    // The cursor is closed before the two questions, so no read stays open while the user answers.
    found.close();
    if (!context.ui.confirm(QStringLiteral("Удалить смету \"%1\"?").arg(name)))
        return DeleteResult::Declined;
    // Only an explicit Yes goes on; any other button declines.
    if (context.ui.ask(QStringLiteral("Удаленная смета и акты к ней не подлежат востановлению. Продолжить удаление?"),
                       UserInteraction::Icon::Warning, {UserInteraction::Button::Yes, UserInteraction::Button::No}) !=
        UserInteraction::Button::Yes)
        return DeleteResult::Declined;

    StoreTransaction transaction(work);
    const std::vector<db::Value> key{int32_t(kodSmeta)};
    db::Statement deleteRes = work.prepare(QStringLiteral("DELETE FROM AKT_RES WHERE KOD_AKT_RAB = ?"));
    // Resources are removed line by line through the prepared statement while the lines cursor is
    // open. The cursor is closed before the AKT_RAB rows it reads are deleted.
    db::Cursor lines = work.query(QStringLiteral("SELECT KOD FROM AKT_RAB WHERE KOD_AKT_SMETA = ?"), key);
    while (lines.next())
        deleteRes.execute({lines.toInt(0)});
    lines.close();
    work.execute(QStringLiteral("DELETE FROM AKT_RAB WHERE KOD_AKT_SMETA = ?"), key);
    work.execute(QStringLiteral("DELETE FROM AKT_MAT WHERE KOD_AKT_SMETA = ?"), key);
    AktNakopWriter writer(work, context.calendar);
    // The acts' accumulation goes before the AKT rows. The estimate row goes last, after
    // everything that refers to it by KOD_AKT_SMETA.
    for (int kodAkt : aktsOf(work, QStringLiteral("KOD_AKT_SMETA"), kodSmeta))
        writer.DeleteNakop(kodAkt);
    work.execute(QStringLiteral("DELETE FROM AKT WHERE KOD_AKT_SMETA = ?"), key);
    work.execute(QStringLiteral("DELETE FROM AKT_SMETA WHERE KOD = ?"), key);
    transaction.commit();
    return DeleteResult::Deleted;
}
