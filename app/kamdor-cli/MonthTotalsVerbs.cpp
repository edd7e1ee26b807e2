/*
 * Four month verbs over one acts project: rebuild-materials rebuilds an act's resources and lists
 * them, count-act and count-smeta recompute totals and print nothing, and totals prints the stored
 * totals of an act or estimate by section and type. Each reads its own key before opening the
 * project, so a usage error never opens a database, and each runs inside runMonthVerb.
 */
#include "CliInteraction.h"
#include "MonthCli.h"
#include "acts/AktMonthCommands.h"
#include "acts/AktMonthLines.h"
#include "calc/ItogStore.h"
#include "calc/NakopMat.h"
#include "calc/NakopValues.h"

namespace {

QString moneyText(Money m)
{
    // Amounts are shown through nakop::amount.
    return nakop::amount(m).toString();
}

const char kRebuildUsage[] = "rebuild-materials --akt-stroyka КОД --akt КОД [--json]";
int rebuildMaterials(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, QStringLiteral("--akt"), kRebuildUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        // The rebuild writes the resources before they are read back and printed.
        RebuildMaterials(*p.work, akt, ui);
        RowPrinter out(args, {"KOD", "RAZDEL", "KODR", "KODM", "KODV", "NAME", "KODI", "KOL", "PRICE", "SUMMA",
                              "STATUS_COUNT"});
        for (const NakopMatRow &m : ReadNakopMat(*p.work, akt))
            out.print({QString::number(m.KOD), QString::number(m.RAZDEL), m.KODR, m.KODM, m.KODV, m.Name, m.KodI,
                       nakop::kol(m.KOL).toString(), moneyText(m.PRICE), moneyText(m.Summa),
                       QString::number(m.STATUS_COUNT)});
        return 0;
    });
}

const char kCountActUsage[] = "count-act --akt-stroyka КОД --akt КОД";
int countAct(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int akt = intOption(args, QStringLiteral("--akt"), kCountActUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        // The project's coefficients are applied to the act's totals.
        CountAktTotals(*p.work, akt, p.koof, ui);
        return 0;
    });
}

const char kCountSmetaUsage[] = "count-smeta --akt-stroyka КОД --akt-smeta КОД";
int countSmeta(const CliArgs &args)
{
    return runMonthVerb([&] {
        const int smeta = intOption(args, QStringLiteral("--akt-smeta"), kCountSmetaUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        CountSmetaTotals(*p.work, smeta, p.koof, ui);
        return 0;
    });
}

const char kTotalsUsage[] = "totals --akt-stroyka КОД (--akt КОД | --akt-smeta КОД) [--json]";
int totals(const CliArgs &args)
{
    return runMonthVerb([&] {
        // When both keys are given, --akt wins; without --akt, --akt-smeta is required.
        const bool ofAkt = args.has(QStringLiteral("--akt"));
        const int kod = intOption(args, ofAkt ? QStringLiteral("--akt") : QStringLiteral("--akt-smeta"), kTotalsUsage);
        CliInteraction ui(false);
        MonthProject p = openMonthProject(args, ui);
        const ItogOwner owner = ofAkt ? ItogOwner::Akt : ItogOwner::AktSmeta;
        // The act or estimate is read before RowPrinter exists, so whatever this throws leaves
        // standard output empty.
        if (ofAkt)
            ReadAktRow(*p.work, kod);
        else
            CheckAktSmeta(*p.work, kod);
        RowPrinter out(args, {"KOD_RAZDEL", "TIP_ITOG", "SUMMA", "ZP", "MASH", "MAT", "OBO", "TRANSP", "SKLAD", "PER",
                              "TRUD"});
        // For each section every type from 1 to ItogTipCount is printed, so two sections give 2 ×
        // ItogTipCount rows.
        for (int razdel : ItogSections(*p.work, owner, kod)) {
            const ItogAllType all = ofAkt ? GetItogNakopAll(*p.work, kod, razdel) : GetItogAktSmetaAll(*p.work, kod, razdel);
            for (int tip = 1; tip <= ItogTipCount; ++tip) {
                const ItogType &t = all.at(tip);
                out.print({QString::number(razdel), QString::number(tip), moneyText(t.Summa), moneyText(t.Zp),
                           moneyText(t.Mash), moneyText(t.Mat), moneyText(t.Obo), moneyText(t.Transp),
                           moneyText(t.Sklad), moneyText(t.Per), QString::number(t.Trud, 'f', 4)});
            }
        }
        return 0;
    });
}

const VerbRegistration registrations[] = {
    {"rebuild-materials", "--akt-stroyka КОД --akt КОД [--json]   собрать ресурсы акта заново",
     {QStringLiteral("--json")}, rebuildMaterials},
    {"count-act", "--akt-stroyka КОД --akt КОД   расчет итога акта", {}, countAct},
    {"count-smeta", "--akt-stroyka КОД --akt-smeta КОД   расчет итогов сметы", {}, countSmeta},
    {"totals", "--akt-stroyka КОД (--akt КОД | --akt-smeta КОД) [--json]   итоги акта или сметы",
     {QStringLiteral("--json")}, totals},
};

} // namespace
