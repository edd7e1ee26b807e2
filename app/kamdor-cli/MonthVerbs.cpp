/*
 * Command-line verbs that list or edit the lines of one act. Each verb body runs inside
 * runMonthVerb, opens the month project through openMonthProject and calls one act command on the
 * project's work connection. Verbs that may ask a question build CliInteraction from --yes and
 * pass the command's optional row count to asked, which turns it into the exit code and a printed
 * count. The registrations table at the end pairs each verb name with its help text, its flags and
 * its handler.
 */
#include "CliInteraction.h"
#include "MonthCli.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "calc/NakopValues.h"

namespace {

// Option names shared by several verbs below, each read through intOption.
const QString kAkt = QStringLiteral("--akt");
const QString kLine = QStringLiteral("--line");

// Quantities are formatted through nakop::kol and money through nakop::amount, so the listing
// shows numbers the way those helpers render them.
QString kolText(double x)
{
    return nakop::kol(x).toString();
}

QString moneyText(Money m)
{
    return nakop::amount(m).toString();
}

// The outcome of a command that asks first: refused is exit 1.
int asked(std::optional<int> rows, const QString &done)
{
    // When the command returns a count, the label and the count are printed on one line. For
    // example, done "Строк:" with 12 rows prints "Строк: 12" and returns 0.
    if (!rows)
        return 1;
    cliOut() << done << ' ' << *rows << '\n';
    return 0;
}

// The usage text is handed to intOption together with each option this verb reads.
const char kActLinesUsage[] = "act-lines --akt-stroyka КОД --akt КОД [--json]";
int actLines(const CliArgs &args)
{
    return runMonthVerb([&] {
        // Built with false here, unlike the verbs that build it from --yes.
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        // The act key is read only after the project is open, unlike the other verbs, which read
        // their options first.
        const std::vector<AktLine> lines = ReadAktLines(*p.work, intOption(args, kAkt, kActLinesUsage));
        // The fifteen headers must stay in the same order as the fifteen cells printed for each
        // line below.
        RowPrinter out(args, {"KOD", "NUM", "KODE", "KODV", "NAME", "KODI", "TIP", "KOL_SMETA", "PRICE_SMETA",
                              "KOL", "PRICE", "SUMMA", "STATUS", "KOL_OSTATOK", "MAT_TIP_NAME"});
        for (const AktLine &l : lines) {
            const NakopRabRow &r = l.row;
            // Most cells come from the line's NakopRabRow. KolOstatok and Mat_Tip_Name come from
            // the AktLine itself.
            out.print({QString::number(r.KOD), QString::number(r.NumSmeta), r.KodE, r.KodV, r.Name, r.KodI, r.Tip,
                       kolText(r.KolSmeta), moneyText(r.PriceSmeta), kolText(r.KOL), moneyText(r.PRICE),
                       moneyText(r.SUMMA), QString::number(r.STATUS), kolText(l.KolOstatok), l.Mat_Tip_Name});
        }
        return 0;
    });
}

const char kSetVolumeUsage[] = "set-volume --akt-stroyka КОД --akt КОД --line НОМЕР --kol ЧИСЛО";
int setVolume(const CliArgs &args)
{
    return runMonthVerb([&] {
        // All three options are read before the project is opened.
        const int akt = intOption(args, kAkt, kSetVolumeUsage);
        const int line = intOption(args, kLine, kSetVolumeUsage);
        const double kol = numberOption(args, QStringLiteral("--kol"), kSetVolumeUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        SetAktVolume(*p.work, akt, line, kol);
        return 0;
    });
}

// One usage text serves both copy verbs because they take the same options.
const char kCopyUsage[] = "copy-estimate-volume|copy-remaining-volume --akt-stroyka КОД --akt КОД --line НОМЕР";
int copyEstimateVolume(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kCopyUsage);
        const int line = intOption(args, kLine, kCopyUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        // copyEstimateVolume and copyRemainingVolume differ only in which act command they call.
        CopyEstimateVolume(*p.work, akt, line);
        return 0;
    });
}

int copyRemainingVolume(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kCopyUsage);
        const int line = intOption(args, kLine, kCopyUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        CopyRemainingVolume(*p.work, akt, line);
        return 0;
    });
}

const char kSetRemainingUsage[] = "set-remaining --akt-stroyka КОД --akt КОД --yes";
int setRemaining(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kSetRemainingUsage);
        // The --yes flag decides how the interaction is built. Through asked, a nullopt from
        // SetRemainingVolumes gives exit 1.
        CliInteraction ui(args.has(QStringLiteral("--yes")));
        MonthProject p = openMonthProject(args, ui);
        return asked(SetRemainingVolumes(*p.work, akt, ui), QStringLiteral("Строк:"));
    });
}

const char kSetPercentUsage[] = "set-percent --akt-stroyka КОД --akt КОД --percent ЧИСЛО [--from НОМЕР --to НОМЕР]";
int setPercent(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kSetPercentUsage);
        std::optional<PercentRange> range;
        // Giving either bound makes both required, so --from without --to still asks intOption for
        // --to.
        if (args.has(QStringLiteral("--from")) || args.has(QStringLiteral("--to")))
            range = PercentRange{intOption(args, QStringLiteral("--from"), kSetPercentUsage),
                                 intOption(args, QStringLiteral("--to"), kSetPercentUsage)};
        // The percent is not parsed here. Its text goes through regionalNumberText and is handed
        // to SetPercentVolumes as text.
        const QString percent = regionalNumberText(args.value(QStringLiteral("--percent")));
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        // Unlike the verbs that use asked, the count is printed directly and the verb returns 0.
        cliOut() << "Строк: " << SetPercentVolumes(*p.work, akt, percent, range, ui) << '\n';
        return 0;
    });
}

const char kApproveUsage[] = "approve-price --akt-stroyka КОД --akt КОД --line НОМЕР --kodr КОД [--price ЧИСЛО] --yes";
int approvePrice(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kApproveUsage);
        const int line = intOption(args, kLine, kApproveUsage);
        std::optional<Money> price;
        // Without --price, nullopt is passed to ApproveResPrice.
        if (args.has(QStringLiteral("--price")))
            price = Money::fromDouble(numberOption(args, QStringLiteral("--price"), kApproveUsage));
        CliInteraction ui(args.has(QStringLiteral("--yes")));
        MonthProject p = openMonthProject(args, ui);
        return asked(ApproveResPrice(*p.work, akt, line, args.value(QStringLiteral("--kodr")), price, ui),
                     QStringLiteral("Ресурсов:"));
    });
}

const char kRecountUsage[] = "recount-lines --akt-stroyka КОД --akt КОД --yes";
int recountLines(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kRecountUsage);
        CliInteraction ui(args.has(QStringLiteral("--yes")));
        MonthProject p = openMonthProject(args, ui);
        return asked(RecountAllLines(*p.work, akt, ui), QStringLiteral("Строк:"));
    });
}

const char kResourceUsage[] = "exclude-resource|include-resource --akt-stroyka КОД --akt КОД --kodr КОД --yes";
// counted is false for exclude-resource and true for include-resource; everything else is shared.
int resourceCounted(const CliArgs &args, bool counted)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, kAkt, kResourceUsage);
        CliInteraction ui(args.has(QStringLiteral("--yes")));
        MonthProject p = openMonthProject(args, ui);
        return asked(SetResourceCounted(*p.work, akt, args.value(QStringLiteral("--kodr")), counted, ui),
                     QStringLiteral("Ресурсов:"));
    });
}

int excludeResource(const CliArgs &args)
{
    return resourceCounted(args, false);
}

int includeResource(const CliArgs &args)
{
    return resourceCounted(args, true);
}

// Each entry holds the verb name, its help text, its flag list and its handler. Only act-lines
// lists a flag, --json.
const VerbRegistration registrations[] = {
    {"act-lines", "--akt-stroyka КОД --akt КОД [--json]   строки акта с данными сметы и остатком",
     {QStringLiteral("--json")}, actLines},
    {"set-volume", "--akt-stroyka КОД --akt КОД --line НОМЕР --kol ЧИСЛО   объем работы за месяц", {}, setVolume},
    {"copy-estimate-volume", "--akt-stroyka КОД --akt КОД --line НОМЕР   объем по смете (F5)", {}, copyEstimateVolume},
    {"copy-remaining-volume", "--akt-stroyka КОД --akt КОД --line НОМЕР   остаточный объем (F6)", {},
     copyRemainingVolume},
    {"set-remaining", "--akt-stroyka КОД --akt КОД --yes   проставить остаточные объемы", {}, setRemaining},
    {"set-percent", "--akt-stroyka КОД --akt КОД --percent ЧИСЛО [--from НОМЕР --to НОМЕР]   процент выполненных работ",
     {}, setPercent},
    {"approve-price", "--akt-stroyka КОД --akt КОД --line НОМЕР --kodr КОД [--price ЧИСЛО] --yes   цена ресурса для всех работ",
     {}, approvePrice},
    {"recount-lines", "--akt-stroyka КОД --akt КОД --yes   пересчитать все работы", {}, recountLines},
    {"exclude-resource", "--akt-stroyka КОД --akt КОД --kodr КОД --yes   не использовать ресурс для расчета", {},
     excludeResource},
    {"include-resource", "--akt-stroyka КОД --akt КОД --kodr КОД --yes   использовать ресурс для расчета", {},
     includeResource},
};

} // namespace
