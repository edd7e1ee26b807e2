/*
 * Read-only verbs that look up a rate, a material or a resource in the norm base and print its
 * fields as tab-separated name and value lines. Each verb first requires exactly one positional
 * code (exit 2), then connects a TfmDMBaseNorm through connect (exit 1 on failure). It then looks
 * up the code and either prints the record or reports that it was not found (exit 1).
 * norm-material and norm-resource share printCatalogueEntry and printMaterial; they differ only in
 * calling findMaterial or findResource.
 */
#include "Verb.h"
#include "store/KamdorNormBase.h"

#include "common/IniFile.h"
#include "common/RegionalFormat.h"
#include "store/WorkingFolder.h"
#include "common/normbase/TfmDMBaseNorm.h"

namespace {

// Doubles are written in the current regional number format.
QString number(double value)
{
    return RegionalFormat::current().numberToText(value);
}

// The base that kamdor.ini of the working folder names; false (with the reason
// told) when it cannot be connected.
bool connect(const CliArgs &args, TfmDMBaseNorm &base)
{
    // An empty failure text means the base is connected; any other text is the reason, printed to
    // stderr.
    const QString failure = connectKamdorNormBase(base, args.workDir());
    if (!failure.isEmpty())
        cliErr() << failure << '\n';
    return failure.isEmpty();
}

// Prints one line: the name, a tab, then the value.
void field(const char *name, const QString &value)
{
    cliOut() << name << '\t' << value << '\n';
}

int printRate(const CliArgs &args)
{
    // Anything other than exactly one positional word prints the usage hint and exits with 2.
    if (args.positional().size() != 1) {
        cliErr() << "Укажите обоснование: kamdor-cli norm-rate КОД\n";
        return 2;
    }
    TfmDMBaseNorm base;
    if (!connect(args, base))
        return 1;
    const QString code = args.positional().front();
    const std::optional<NormRate> rate = base.findRate(code);
    if (!rate) {
        cliErr() << "Расценка " << code << " не найдена в нормативной базе\n";
        return 1;
    }
    // Text fields are printed as they are, integers through QString::number, and doubles through
    // number.
    field("Kod", QString::number(rate->Kod));
    field("KodE", rate->KodE);
    field("KodEIndex", rate->KodEIndex);
    field("TipBook", rate->TipBook);
    field("Tip", rate->Tip);
    field("KodA", rate->KodA);
    field("KodRaz", rate->KodRaz);
    field("KodPRaz", rate->KodPRaz);
    field("KodTab", rate->KodTab);
    field("DopKod", rate->DopKod);
    field("KodV", rate->KodV);
    field("KodI", rate->KodI);
    field("PrZatr", number(rate->PrZatr));
    field("ZpStr", number(rate->ZpStr));
    field("ZpExpM", number(rate->ZpExpM));
    field("PMat", number(rate->PMat));
    field("ExpMash", number(rate->ExpMash));
    field("KodKniga", QString::number(rate->KodKniga));
    field("NameP", rate->NameP);
    // After the rate's own fields come a header and then one tab-separated line per resource of
    // the rate.
    cliOut() << "Ресурсы:\nKodR\tKodM\tKodTM\tNormaR\tKODI\tNAME\n";
    for (const NormRateResource &r : base.rateResources(code))
        cliOut() << r.KodR << '\t' << r.KodM << '\t' << r.KodTM << '\t' << number(r.NormaR) << '\t' << r.KODI << '\t'
                 << r.NAME << '\n';
    return 0;
}

void printMaterial(const NormMaterial &m)
{
    field("Kod", QString::number(m.Kod));
    field("KodRazRes", m.KodRazRes);
    field("KodTab", m.KodTab);
    field("KodM", m.KodM);
    field("KodMIndex", m.KodMIndex);
    field("KodR", m.KodR);
    field("TipBook", m.TipBook);
    field("Tip", m.Tip);
    field("Mat", m.Mat);
    field("Res", m.Res);
    field("KodV", m.KodV);
    field("KodI", m.KodI);
    field("Rashod", number(m.Rashod));
    field("CenaOb", number(m.CenaOb));
    field("Massa", number(m.Massa));
    field("NameP", m.NameP);
}

// norm-material KODM (the material view) and norm-resource KODR (the resource view).
int printCatalogueEntry(const CliArgs &args, bool resource)
{
    if (args.positional().size() != 1) {
        cliErr() << (resource ? "Укажите код ресурса: kamdor-cli norm-resource КОД\n"
                              : "Укажите код материала: kamdor-cli norm-material КОД\n");
        return 2;
    }
    TfmDMBaseNorm base;
    if (!connect(args, base))
        return 1;
    const QString code = args.positional().front();
    // Both lookups yield a NormMaterial, so a single printer serves both views.
    const std::optional<NormMaterial> found = resource ? base.findResource(code) : base.findMaterial(code);
    if (!found) {
        cliErr() << (resource ? "Ресурс " : "Материал ") << code << " не найден в нормативной базе\n";
        return 1;
    }
    printMaterial(*found);
    return 0;
}

// The two catalogue verbs are lambdas that fix the resource flag before calling
// printCatalogueEntry.
const VerbRegistration rate("norm-rate", "КОД   расценка нормативной базы и ее ресурсы", {}, printRate);
const VerbRegistration material("norm-material", "КОД   материал нормативной базы по коду KodM", {},
                                [](const CliArgs &args) { return printCatalogueEntry(args, false); });
const VerbRegistration resource("norm-resource", "КОД   ресурс нормативной базы по коду KodR (Res = 0)", {},
                                [](const CliArgs &args) { return printCatalogueEntry(args, true); });

} // namespace
