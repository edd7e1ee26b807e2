/*
 * Each verb first checks its required options (exit 2), then opens an AktProjectSession (exit 1 on
 * failure), then runs its work inside guarded so that any error of the core is told and gives exit
 * 1. svod builds the summary of one --akt-smeta and either prints it or writes it as a workbook
 * into the result folder. m29 fills the M29 data and reads it back. replace-rate asks for
 * confirmation, connects the normative base and replaces the rate of one estimate line.
 */
#include "AktProjectSession.h"
#include "acts/AktRateReplace.h"
#include "acts/AktSmetaHeader.h"
#include "calc/AktSvod.h"
#include "calc/M29Fill.h"
#include "calc/M29Rows.h"
#include "common/ErrorBoundary.h"
#include "common/db/Statement.h"
#include "common/money/RoundFun.h"
#include "common/normbase/TfmDMBaseNorm.h"
#include "store/KamdorNormBase.h"
#include "store/WorkingFolder.h"
#include "reports/SvodWorkbook.h"

// The estimate view of an acts project without a window: its summary, its M29 and the
// replacement of a line's rate.

namespace {

QString amount(Money m)
{
    // Amounts are printed as their decimal text.
    return m.toDecimal().toString();
}

ExcelAktInfoRec infoOf(const AktProjectSession &session, const AktSmetaHeader &smeta)
{
    return SmetaExcelInfo(session.stroyka.KOD, session.stroyka.NUM, session.stroyka.NAME, smeta);
}

void printSvod(const AktSvod &svod, bool json)
{
    // The layout is nine fixed columns, three per month named by the svod's month records, then
    // four total columns; every row and the footer keep this layout so printRow pairs names with
    // values.
    QStringList names{"KOD", "NUM", "KODE", "TIP", "NAME", "KODI", "KOL", "PRICE", "SUMMA"};
    for (const SvodMonthRec &m : svod.months)
        names << m.stKol << m.stPrice << m.stSumma;
    names << "ITOG_KOL" << "ITOG_SUMMA" << "DIF_KOL" << "DIF_SUMMA";
    if (!json)
        cliOut() << names.join(u'\t') << '\n';
    for (const SvodRow &r : svod.rows) {
        // Values follow the column order of names exactly, month triples included.
        QVariantList values{r.KOD, r.NUM, r.KODE, r.TIP, r.NAME, r.KODI, KolToText(r.KOL), amount(r.PRICE), amount(r.SUMMA)};
        for (const SvodMonthValues &m : r.months)
            values << KolToText(m.KOL) << amount(m.PRICE) << amount(m.SUMMA);
        values << KolToText(r.ITOG_KOL) << amount(r.ITOG_SUMMA) << KolToText(r.DIF_KOL) << amount(r.DIF_SUMMA);
        printRow(json, names, values);
    }
    // The footer fills only amount columns and puts "ИТОГО" under NUM; the other cells are empty
    // so its count stays 9 + 3 per month + 4.
    QVariantList footer{QString(), QStringLiteral("ИТОГО"), QString(), QString(), QString(), QString(), QString(),
                        QString(), amount(svod.totalSumma)};
    for (const Money &m : svod.monthTotals)
        footer << QString() << QString() << amount(m);
    footer << QString() << amount(svod.totalItogSumma) << QString() << amount(svod.totalDifSumma);
    printRow(json, names, footer);
}

int svod(const CliArgs &args)
{
    const char *usage = "svod --akt-stroyka КОД --akt-smeta КОД [--file] [--json]";
    if (usageIfMissing(args, {"--akt-stroyka", "--akt-smeta"}, usage))
        return 2;
    AktProjectSession session(false);
    if (!session.open(args))
        return 1;
    return guarded(session.ui, [&] {
        // The header is read first because its iKodSmeta, not the raw option, is the key the
        // summary is built from.
        const AktSmetaHeader smeta = ReadAktSmetaHeader(*session.work, keyOf(args, QStringLiteral("--akt-smeta")));
        const AktSvod built = CreateAktSvod(*session.work, smeta.iKodSmeta, true,
                                            [&](int code) { return session.calendar.monthName(code); }, session.ui);
        if (args.has(QStringLiteral("--file")))
            cliOut() << SendSvodToFile(built, infoOf(session, smeta), WorkingFolder::resultDir(args.workDir())) << '\n';
        else
            printSvod(built, args.has(QStringLiteral("--json")));
    }) ? 0 : 1;
}

int m29(const CliArgs &args)
{
    if (usageIfMissing(args, {"--akt-stroyka", "--akt-smeta"}, "m29 --akt-stroyka КОД --akt-smeta КОД [--json]"))
        return 2;
    AktProjectSession session(false);
    if (!session.open(args))
        return 1;
    const bool json = args.has(QStringLiteral("--json"));
    return guarded(session.ui, [&] {
        const AktSmetaHeader smeta = ReadAktSmetaHeader(*session.work, keyOf(args, QStringLiteral("--akt-smeta")));
        // FillM29 writes the M29 data into the project database before ReadM29Rows reads it back,
        // so the printed rows are the freshly filled ones.
        const M29FillResult filled = FillM29(*session.work, smeta.iKodSmeta);
        QStringList names{"KOD_STROKA", "NAME_WORK_MAT", "KODV", "GAUGE_NAME", "NORMA_RASHOD", "KOD_RASHOD", "KOL_RABOT"};
        // The header always has twelve month columns, KOL_RABOT_M1 to KOL_RABOT_M12, after the
        // seven fixed ones.
        for (int m = 1; m <= 12; ++m)
            names << QStringLiteral("KOL_RABOT_M%1").arg(m);
        if (!json)
            cliOut() << QStringLiteral("ГОД\t") << session.calendar.yearName(filled.yearCode) << '\n'
                     << names.join(u'\t') << '\n';
        // A quantity that has no value prints as an empty cell.
        const auto kol = [](const std::optional<double> &value) { return value ? KolToText(*value) : QString(); };
        for (const M29Row &row : ReadM29Rows(*session.work)) {
            QVariantList values{row.KOD_STROKA,    row.NAME_WORK_MAT, row.KODV,          row.GAUGE_NAME,
                                kol(row.NORMA_RASHOD), row.KOD_RASHOD, kol(row.KOL_RABOT)};
            for (const std::optional<double> &month : row.KOL_RABOT_M)
                values << kol(month);
            printRow(json, names, values);
        }
    }) ? 0 : 1;
}

int replaceRate(const CliArgs &args)
{
    const char *usage = "replace-rate --akt-stroyka КОД --akt-rab КОД --rate ШИФР --yes";
    if (usageIfMissing(args, {"--akt-stroyka", "--akt-rab", "--rate"}, usage))
        return 2;
    // Without --yes the command-line answer to the confirmation is No or Cancel, so the verb ends
    // with exit 1 and nothing is changed.
    AktProjectSession session(args.has(QStringLiteral("--yes")));
    if (!session.open(args) || !ConfirmReplaceRate(session.ui))
        return 1;
    TfmDMBaseNorm base;
    // The normative base is connected only after confirmation; a non-empty text is the failure
    // message.
    const QString failure = connectKamdorNormBase(base, args.workDir());
    if (!failure.isEmpty()) {
        session.ui.error(failure);
        return 1;
    }
    const std::optional<NormRate> rate = base.findRate(args.value(QStringLiteral("--rate")));
    // An unknown rate code is told and exits 1 before the project is touched.
    if (!rate) {
        session.ui.error(QStringLiteral("Расценка %1 не найдена в нормативной базе.").arg(args.value(QStringLiteral("--rate"))));
        return 1;
    }
    return guarded(session.ui, [&] {
        // The replacement gets the rate's resources from the base by its KodE, and whatever
        // ReplaceRate returns is printed.
        cliOut() << ReplaceRate(*session.work, keyOf(args, QStringLiteral("--akt-rab")), *rate,
                                base.rateResources(rate->KodE), base)
                 << '\n';
    }) ? 0 : 1;
}

const VerbRegistration svodRegistration(
    "svod", "--akt-stroyka КОД --akt-smeta КОД [--file] [--json]   сводный расчет сметы; --file: в файл .xlsx",
    {QStringLiteral("--file"), QStringLiteral("--json")}, svod);
const VerbRegistration m29Registration("m29", "--akt-stroyka КОД --akt-smeta КОД [--json]   заполнить и показать М29",
                                       {QStringLiteral("--json")}, m29);
const VerbRegistration replaceRateRegistration(
    "replace-rate", "--akt-stroyka КОД --akt-rab КОД --rate ШИФР --yes   заменить расценку строки сметы Акта",
    {QStringLiteral("--yes")}, replaceRate);

} // namespace
