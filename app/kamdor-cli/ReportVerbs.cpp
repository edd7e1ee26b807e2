/*
 * The report verb writes one printed form for a construction in acts and prints the file's path,
 * then optionally a PDF of it. The positional kind selects the required options through optionsOf.
 * The act-level forms (f3, f5, mat, mex) are built from the act's Excel info. The month-level
 * forms (f3-obekt, f3-stroyka, trud) first check the month and, for f3-obekt, the object.
 * AktProjectSession opens the store, and building runs under guarded, so AppError messages are
 * reported and give exit 1.
 */
#include "AktProjectSession.h"
#include "CliSignals.h"
#include "Verb.h"
#include "acts/AktInfo.h"
#include "acts/AktMonths.h"
#include "acts/AktObekts.h"
#include "common/AppError.h"
#include "common/ErrorBoundary.h"
#include "store/GlobalVar.h"
#include "reports/F3Reports.h"
#include "reports/FormPdf.h"
#include "reports/F5Report.h"
#include "reports/MatReports.h"
#include "reports/TrudReport.h"

namespace {

const char *const usage = "report f3|f5|mat|mex --akt-stroyka КОД --akt КОД [--pdf]\n"
                          "       kamdor-cli report f3-obekt --akt-stroyka КОД --obekt КОД --month-key КОД [--pdf]\n"
                          "       kamdor-cli report f3-stroyka|trud --akt-stroyka КОД --month-key КОД [--pdf]";

AktObektInfoRec readObekt(db::Connection &work, int kod)
{
    const std::optional<AktObektInfoRec> obekt = FindAktObekt(work, kod);
    if (!obekt)
        throw AppError(QStringLiteral("Объект Акта с кодом %1 не найден.").arg(kod));
    return *obekt;
}

// The key of an option, or the message "<what> с кодом <text> <missing>" when the text is no key.
int keyOrRefuse(const CliArgs &args, const QString &option, const char *what, const char *missing)
{
    // keyOf returning 0 counts as no key. For example, "--akt x" raises "Акт с кодом x не
    // найден.".
    const int kod = keyOf(args, option);
    if (kod == 0)
        throw AppError(QStringLiteral("%1 с кодом %2 %3.")
                           .arg(QString::fromUtf8(what), args.value(option), QString::fromUtf8(missing)));
    return kod;
}

int monthOf(db::Connection &work, const CliArgs &args)
{
    const int kod = keyOrRefuse(args, QStringLiteral("--month-key"), "Месяц", "не найден");
    // A month record whose KOD is 0 counts as not found.
    if (AktMonths::find(work, kod).KOD == 0)
        throw AppError(QStringLiteral("Месяц с кодом %1 не найден.").arg(kod));
    return kod;
}

// The options each report needs besides --akt-stroyka.
QStringList optionsOf(const QString &kind)
{
    // An empty list marks an unknown kind, which report uses to reject it.
    if (QStringList{"f3", "f5", "mat", "mex"}.contains(kind))
        return {QStringLiteral("--akt")};
    if (kind == u"f3-obekt")
        return {QStringLiteral("--obekt"), QStringLiteral("--month-key")};
    if (kind == u"f3-stroyka" || kind == u"trud")
        return {QStringLiteral("--month-key")};
    return {};
}

int report(const CliArgs &args)
{
    const QString kind = args.positional().value(0);
    const QStringList options = optionsOf(kind);
    // Thanks to short-circuiting, usageIfMissing runs only with a single positional word of a
    // known kind.
    if (args.positional().size() != 1 || options.isEmpty() ||
        usageIfMissing(args, QStringList{QStringLiteral("--akt-stroyka")} + options, usage)) {
        // This function prints the usage only when the kind is unknown.
        if (options.isEmpty())
            cliErr() << "Использование: kamdor-cli " << usage << '\n';
        return 2;
    }
    AktProjectSession session(false);
    if (!session.open(args))
        return 1;
    QString written;
    const bool done = guarded(session.ui, [&] {
        const AktStroyInfoRec stroy = ReadAktStroyInfo(session.dm, session.stroyka, args.workDir());
        const ReportPlace place{stroy.WorkingDir, stroy.ResultDir, session.ui};
        db::Connection &work = *session.work;
        // options.first() is "--akt" only for the four act-level kinds, so the final else in this
        // branch is mex.
        if (options.first() == u"--akt") {
            const int akt = keyOrRefuse(args, QStringLiteral("--akt"), "Акт", "не найден");
            const ExcelAktInfoRec info = AktExcelInfo(work, stroy, akt);
            if (kind == u"f3")
                written = CountF3(work, place, info, akt, stroy.Koof, ReadShowRazdel(stroy.WorkingDir));
            else if (kind == u"f5")
                written = CountF5(work, place, info, akt, stroy.Koof);
            else if (kind == u"mat")
                written = CountMat(work, place, info, akt);
            else
                written = CountMex(work, place, info, akt);
            return;
        }
        // The month is checked before the object is read, so a bad month is reported first.
        const int month = monthOf(work, args);
        // For f3-stroyka and trud, an empty object record is passed to InitAktInfo.
        const AktObektInfoRec obekt = kind == u"f3-obekt" ? readObekt(work, keyOrRefuse(args, QStringLiteral("--obekt"),
                                                                                        "Объект Акта", "не найден"))
                                                          : AktObektInfoRec{};
        ExcelAktInfoRec info;
        InitAktInfo(info, stroy, obekt);
        if (kind == u"f3-obekt")
            written = CountObektF3(work, place, info, obekt.iKodObekt, month, ReadShowRazdel(stroy.WorkingDir));
        else if (kind == u"f3-stroyka")
            written = CountStroykaF3(work, place, info, month);
        else
            written = CountSvodTrud(work, place, info, month);
    });
    if (!done)
        return 1;
    cliOut() << written << '\n';
    if (!args.has(QStringLiteral("--pdf")))
        return 0;
    // The form's path is flushed before the PDF work starts, so it is already out even if that
    // step is stopped.
    cliOut().flush();
    // Ctrl+C ends LibreOffice too, and the verb tells it.
    StoppableWork stoppable;
    QStringList pdf;
    bool stopped = false;
    const bool made = guarded(session.ui, [&] {
        // FormPdfStopped is caught inside the guarded step, so a stop does not count as a failure.
        // The verb then exits through interrupted with the form file kept.
        try {
            pdf = WriteFormPdfs({written}, session.ui);
        } catch (const FormPdfStopped &) {
            stopped = true;
        }
    });
    // stopped is checked before made, so a stop takes the interrupted exit path rather than exit
    // 1.
    if (stopped)
        return interrupted("PDF не создан, файл формы сохранен.");
    if (!made)
        return 1;
    cliOut() << pdf.join(u'\n') << '\n';
    return 0;
}

const VerbRegistration registration("report",
                                    "f3|f5|mat|mex --akt-stroyka КОД --akt КОД | f3-obekt --akt-stroyka КОД "
                                    "--obekt КОД --month-key КОД | f3-stroyka|trud --akt-stroyka КОД --month-key КОД"
                                    " [--pdf]   печатная форма в папку RESULT (Ф3 со счетом-фактурой, Ф5, справка по "
                                    "материалам, по механизмам, Ф3 объекта и стройки, свод затрат труда); "
                                    "выводит путь файла; --pdf: и ее PDF рядом (LibreOffice)",
                                    {QStringLiteral("--pdf")}, report);

} // namespace
