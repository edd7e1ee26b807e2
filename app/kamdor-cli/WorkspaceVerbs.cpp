/*
 * Implements the acts-project verbs: listing months, opening and deleting a month, deleting an
 * estimate from the project, and printing the acts view. Each verb first checks its required
 * options and returns 2 when one is missing. It then opens an AktProjectSession and returns 1 if
 * that fails. The work runs inside guarded, whose false result, after it reports through the
 * session's interaction, becomes exit code 1. Text output is a tab-separated header and rows; with
 * --json the header is skipped and printRow is told to write JSON.
 */
#include "AktProjectSession.h"
#include "CliInteraction.h"
#include "Verb.h"
#include "acts/AktCalendar.h"
#include "acts/AktMonths.h"
#include "acts/AktRegister.h"
#include "acts/AktTree.h"
#include "acts/AktWorkCommands.h"
#include "acts/DMWork.h"
#include "common/ErrorBoundary.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "store/DM.h"
#include "store/WorkingFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

int months(const CliArgs &args)
{
    if (usageIfMissing(args, {QStringLiteral("--akt-stroyka")}, "months --akt-stroyka КОД [--json]"))
        return 2;
    // Constructed with false, as --yes is not among this verb's flags.
    AktProjectSession session(false);
    if (!session.open(args))
        return 1;
    const bool json = args.has(QStringLiteral("--json"));
    // The column names, printed as the text header and passed to printRow with every row.
    const QStringList names{"KOD", "KOD_YEAR", "KOD_MONTH", "ГОД", "МЕСЯЦ"};
    if (!json)
        cliOut() << names.join(u'\t') << '\n';
    return guarded(session.ui,
                   [&] {
                       for (const AktMonthRow &m : AktMonths::list(*session.work))
                           printRow(json, names,
                                    {m.KOD, m.KOD_YEAR, m.KOD_MONTH, session.calendar.yearName(m.KOD_YEAR),
                                     m.KOD_MONTH ? session.calendar.monthName(m.KOD_MONTH) : QStringLiteral("-")});
                   })
               ? 0
               : 1;
}

int openMonth(const CliArgs &args)
{
    const char *usage = "open-month --akt-stroyka КОД --year ГОД --month МЕСЯЦ [--yes]";
    if (usageIfMissing(args, {"--akt-stroyka", "--year", "--month"}, usage))
        return 2;
    AktProjectSession session(args.has(QStringLiteral("--yes")));
    if (!session.open(args))
        return 1;
    // Both codes are looked up from the text given; 0 means no such year or month, which ends in
    // an error message and exit 1.
    const int year = session.calendar.yearCode(args.value(QStringLiteral("--year")));
    const int month = session.calendar.monthCode(args.value(QStringLiteral("--month")));
    if (year == 0 || month == 0) {
        session.ui.error(QStringLiteral("Нет такого года или месяца: %1 %2")
                             .arg(args.value(QStringLiteral("--year")), args.value(QStringLiteral("--month"))));
        return 1;
    }
    // A declined question ends with exit 1 before anything is created; with --yes the interaction
    // was built to answer it.
    if (!session.ui.confirm(QStringLiteral("Создать Новый Месяц?")))
        return 1;
    NewAktMonthOutcome out;
    // Exit 1 both when the command throws and when it returns any outcome other than Created.
    if (!guarded(session.ui, [&] { out = CreateAktMonthCommand(session.context(), year, month); }) ||
        out.result != NewAktMonthOutcome::Result::Created)
        return 1;
    // Prints the new month's key and the acts count, tab-separated.
    cliOut() << out.kodMonth << '\t' << out.acts << '\n';
    return 0;
}

// A deletion by the key of `option`, asked first; 0 only when it deleted.
int deleteVerb(const CliArgs &args, const QString &option, const char *usage,
               DeleteResult (*command)(const AktWorkContext &, int))
{
    if (usageIfMissing(args, {QStringLiteral("--akt-stroyka"), option}, usage))
        return 2;
    AktProjectSession session(args.has(QStringLiteral("--yes")));
    if (!session.open(args))
        return 1;
    // Starts as NotFound, so a command that throws leaves no Deleted result.
    DeleteResult result = DeleteResult::NotFound;
    const bool done = guarded(session.ui, [&] { result = command(session.context(), keyOf(args, option)); });
    // Only Deleted gives 0; NotFound or any other result gives 1.
    return done && result == DeleteResult::Deleted ? 0 : 1;
}

int deleteMonth(const CliArgs &args)
{
    return deleteVerb(args, QStringLiteral("--month-key"), "delete-month --akt-stroyka КОД --month-key КОД --yes",
                      DeleteAktMonthCommand);
}

int deleteActSmeta(const CliArgs &args)
{
    return deleteVerb(args, QStringLiteral("--smeta"), "delete-act-smeta --akt-stroyka КОД --smeta КОД --yes",
                      DeleteAktSmetaCommand);
}

int actsView(const CliArgs &args)
{
    if (usageIfMissing(args, {QStringLiteral("--akt-stroyka")}, "acts-view --akt-stroyka КОД [--json]"))
        return 2;
    AktProjectSession session(false);
    if (!session.open(args))
        return 1;
    const bool json = args.has(QStringLiteral("--json"));
    return guarded(session.ui,
                   [&] {
                       // As the window does, every estimate first gets its act for every month.
                       CreateMissingAktsCommand(session.context());
                       // Read after the missing acts are made, so the view includes them.
                       const AktViewRows view = AktTree::ReadAktView(*session.work, session.calendar);
                       // Six fixed columns, then one column per month named by its field name, in
                       // the view's month order.
                       QStringList names{"ID", "IDPARENT", "NUM", "NAME", "LEVEL", "KOD"};
                       for (const MonthFieldRec &month : view.months)
                           names << month.stFieldName;
                       if (!json) {
                           // The text header captions the month columns as the grid does.
                           QStringList header = names.mid(0, 6);
                           for (const MonthFieldRec &month : view.months)
                               header << month.stDisplayText;
                           cliOut() << header.join(u'\t') << '\n';
                       }
                       for (const AktTreeNode &n : view.nodes) {
                           QVariantList values{n.ID, n.IDPARENT, n.NUM, n.NAME, n.LEVEL, n.KOD};
                           // A node's amount goes only in the column equal to its monthColumn;
                           // e.g. with three months and monthColumn 1 the row ends "", amount, "".
                           // A monthColumn outside the months leaves every month cell empty.
                           for (int column = 0; column < int(view.months.size()); ++column)
                               values << (column == n.monthColumn ? QVariant(n.amount.toDecimal().toString())
                                                                  : QVariant(QString()));
                           printRow(json, names, values);
                       }
                   })
               ? 0
               : 1;
}

// --json is declared value-less, so it never takes the next word as its value.
const VerbRegistration monthsRegistration("months", "--akt-stroyka КОД [--json]   месяцы стройки Акта",
                                          {QStringLiteral("--json")}, months);
const VerbRegistration openMonthRegistration(
    "open-month", "--akt-stroyka КОД --year ГОД --month МЕСЯЦ [--yes]   открыть новый месяц: акт по каждой смете",
    {QStringLiteral("--yes")}, openMonth);
const VerbRegistration deleteMonthRegistration("delete-month",
                                               "--akt-stroyka КОД --month-key КОД --yes   удалить месяц с его актами",
                                               {QStringLiteral("--yes")}, deleteMonth);
const VerbRegistration
    deleteActSmetaRegistration("delete-act-smeta",
                               "--akt-stroyka КОД --smeta КОД --yes   удалить смету с актами из стройки Акта",
                               {QStringLiteral("--yes")}, deleteActSmeta);
const VerbRegistration actsViewRegistration("acts-view",
                                            "--akt-stroyka КОД [--json]   акты стройки с итогами по месяцам",
                                            {QStringLiteral("--json")}, actsView);

} // namespace
