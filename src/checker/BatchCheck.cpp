/*
 * Runs the checker's command-line form: parses the options, then checks each workbook in turn.
 * Each workbook is opened and gets the formula check and the norm-base check. Its rows and a
 * summary line are printed, a workbook may be exported, and its result is folded into one exit
 * code. A fresh CountingInteraction wraps the caller's interaction for each workbook, so the
 * errors told during its checks become that summary's position-error count. One Printer serves all
 * workbooks and remembers whether the tab header has been written, so the header appears once.
 */
#include "checker/BatchCheck.h"

#include "checker/BatchRows.h"
#include "checker/CheckExport.h"
#include "checker/SmetaCheck.h"
#include "common/ErrorBoundary.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace verdix {

namespace {

// Counts the errors told, to count the positions the base check could not compare.
class CountingInteraction : public UserInteraction
{
public:
    explicit CountingInteraction(UserInteraction &ui) : m_ui(ui) {}

    Button ask(const QString &text, Icon icon, const QList<Button> &buttons) override
    {
        return m_ui.ask(text, icon, buttons);
    }
    void tell(const QString &text, Icon icon) override
    {
        // Only messages with the Error icon are counted. Warnings, information and questions pass
        // through uncounted.
        if (icon == Icon::Error)
            ++errors;
        m_ui.tell(text, icon);
    }
    void status(const QString &text) override { m_ui.status(text); }
    void progressBegin(int maximum) override { m_ui.progressBegin(maximum); }
    void progressStep() override { m_ui.progressStep(); }
    void progressEnd() override { m_ui.progressEnd(); }
    QString chooseOpenFile(const QString &caption, const QString &filter) override
    {
        return m_ui.chooseOpenFile(caption, filter);
    }

    // RunBatchCheck reads this after the checks. It starts at zero for each workbook because a new
    // wrapper is made each time.
    int errors = 0;

private:
    UserInteraction &m_ui;
};

// Totals of one workbook for its summary line. clean() decides between exit code 0 and 1.
struct Summary
{
    int lines = 0;
    int differences = 0;
    // This sums SUMMA_DIFFER only over lines with a nonzero difference. Zero lines add nothing, so
    // it ends equal to summaDiffer.
    Money difference;
    // The grid's footer: the sums of SUMMA, SUMMA_CHECK and SUMMA_DIFFER.
    Money summa, summaCheck, summaDiffer;
    int baseFailures = 0;
    int positionErrors = 0;

    // A workbook is clean only when no line differs, no base row failed and no error was told. Any
    // one of them gives exit code 1.
    bool clean() const { return differences == 0 && baseFailures == 0 && positionErrors == 0; }
};

Summary summarise(const SmetaCheck &check, int positionErrors)
{
    Summary s;
    s.lines = int(check.mtbCheckMath().size());
    for (const CheckMathRow &line : check.mtbCheckMath()) {
        s.summa += line.SUMMA;
        s.summaCheck += line.SUMMA_CHECK;
        s.summaDiffer += line.SUMMA_DIFFER;
        if (line.SUMMA_DIFFER != Money()) {
            ++s.differences;
            s.difference += line.SUMMA_DIFFER;
        }
    }
    for (const CheckBaseRow &row : check.mtbCheckBase()) {
        // A base row fails when its status is anything other than NotCompared or Found (for
        // example NotInBase, NotInBaseRate or MissingInEstimate), or when its norm differs.
        if ((row.KOD_OK != CheckBaseRow::NotCompared && row.KOD_OK != CheckBaseRow::Found)
            || row.KOD_NORM == CheckBaseRow::NormDiffers)
            ++s.baseFailures;
    }
    s.positionErrors = positionErrors;
    return s;
}

// Replaces tabs and line breaks with spaces, so a value such as the two-line INFO text cannot
// split a tab-separated row.
QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

class Printer
{
public:
    Printer(QTextStream &out, bool json) : m_out(out), m_json(json) {}

    void rows(const QString &file, const SmetaCheck &check)
    {
        // The header is written once per Printer, before the first workbook's rows. It is never
        // written in JSON mode, where each line carries its own field names.
        if (!m_json && !m_headerDone) {
            m_out << batchFields().join(u'\t') << '\n';
            m_headerDone = true;
        }
        const QStringList fields = batchFields();
        for (const BatchRow &row : mergeCheckRows(check.mtbCheckMath(), check.mtbCheckBase())) {
            const QVariantList values = batchValues(file, row, m_json);
            if (m_json) {
                QJsonObject object;
                for (int i = 0; i < fields.size(); ++i)
                    object.insert(fields[i], QJsonValue::fromVariant(values[i]));
                m_out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
            } else {
                QStringList texts;
                for (const QVariant &v : values)
                    texts << oneLine(v.toString());
                m_out << texts.join(u'\t') << '\n';
            }
        }
    }

    void summary(const QString &file, const Summary &s)
    {
        if (m_json) {
            QJsonObject object{{"file", file},
                               {"lines", s.lines},
                               {"differences", s.differences},
                               {"differenceSum", s.difference.toDouble()},
                               {"baseFailures", s.baseFailures},
                               {"positionErrors", s.positionErrors},
                               {"SUMMA", s.summa.toDouble()},
                               {"SUMMA_CHECK", s.summaCheck.toDouble()},
                               {"SUMMA_DIFFER", s.summaDiffer.toDouble()}};
            m_out << QJsonDocument(QJsonObject{{"summary", object}}).toJson(QJsonDocument::Compact) << '\n';
        } else {
            m_out << QStringLiteral("# %1: строк %2, с разницей %3 (всего %4), не сошлось с нормативной базой %5, "
                                    "ошибок в позициях %6; СУММА %7, ПРОВЕРКА %8, РАЗНИЦА %9\n")
                         .arg(file)
                         .arg(s.lines)
                         .arg(s.differences)
                         .arg(s.difference.toText())
                         .arg(s.baseFailures)
                         .arg(s.positionErrors)
                         .arg(s.summa.toText(), s.summaCheck.toText(), s.summaDiffer.toText());
        }
        // Flushing after each workbook makes its output reach the stream before the next
        // workbook's check starts.
        m_out.flush();
    }

private:
    QTextStream &m_out;
    bool m_json;
    bool m_headerDone = false;
};

} // namespace

QString BatchOptions::usage()
{
    return QStringLiteral("Использование: verdix2010 --check ФАЙЛ... [--sheet ЛИСТ] [--round] [--export ПАПКА] [--json] "
                          "[--workdir ПАПКА]\n");
}

QString BatchOptions::help()
{
    return QStringLiteral(
        "Использование: verdix2010 [--workdir ПАПКА]\n"
        "       verdix2010 --check ФАЙЛ... [--sheet ЛИСТ] [--round] [--export ПАПКА] [--json] [--workdir ПАПКА]\n"
        "       verdix2010 --help\n\n"
        "Без --check открывается окно проверки смет; рабочая папка по умолчанию текущая.\n"
        "С --check каждая книга проверяется без окна (проверка формул и проверка с нормативной базой):\n"
        "  --sheet ЛИСТ     лист книги (по умолчанию первый)\n"
        "  --round          округлять итоги до целых, как \"Округлять итоги\"\n"
        "  --export ПАПКА   записать EX-<имя>.xlsx в папку (недостающая папка создается)\n"
        "  --json           строки JSON вместо строк через табуляцию\n"
        "Код выхода: 0 расхождений нет, 1 есть расхождения, 2 книгу не удалось проверить или неверный вызов.\n");
}

std::optional<BatchOptions> BatchOptions::parse(const QStringList &args, QString &error)
{
    // Without --check the program opens its window, so nullopt means "not the batch form", not an
    // error.
    if (!args.contains(QStringLiteral("--check")))
        return std::nullopt;
    BatchOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Takes the next argument as this option's value. If there is none, or it starts with --,
        // error is set and an empty value is returned. For example, "--sheet --json" reports a
        // missing value for --sheet.
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QStringLiteral("--"))) {
                error = QStringLiteral("Не задано значение параметра %1.").arg(arg);
                return {};
            }
            return args[++i];
        };
        // --check carries no value of its own. Any argument not starting with -- is a file,
        // wherever it stands, so files may also come before --check.
        if (arg == u"--check")
            continue;
        if (arg == u"--round")
            options.round = true;
        else if (arg == u"--json")
            options.json = true;
        else if (arg == u"--sheet")
            options.sheet = value();
        else if (arg == u"--export")
            options.exportDir = value();
        else if (arg.startsWith(QStringLiteral("--")))
            error = QStringLiteral("Неизвестный параметр %1.").arg(arg);
        else
            options.files << arg;
        // Stops at the first error and returns the options parsed so far. The caller learns of the
        // failure from the non-empty error text.
        if (!error.isEmpty())
            return options;
    }
    if (options.files.isEmpty())
        error = QStringLiteral("Не задан файл сметы.");
    return options;
}

int RunBatchCheck(const BatchOptions &options, bool roundSumma, const TfmDMBaseNorm &base, QTextStream &out,
                  UserInteraction &ui)
{
    Printer printer(out, options.json);
    // Exit codes grow with severity, so std::max keeps the worst. For example, one clean workbook
    // and one unchecked workbook give 2.
    int worst = BatchClean;
    for (const QString &file : options.files) {
        CountingInteraction counting(ui);
        SmetaCheck check;
        // Only the last step of the lambda changes this, so it stays BatchNotChecked when opening
        // fails or the lambda stops early.
        int result = BatchNotChecked;
        guarded(counting, [&] {
            if (!check.OpenSmeta(file, options.sheet, counting))
                return;
            // Rounding is on when either the caller's setting or --round asks for it.
            check.CheckFormula(roundSumma || options.round, counting);
            check.CheckBase(base, counting);
            const QString name = QFileInfo(file).fileName();
            printer.rows(name, check);
            // counting.errors holds every error told while opening and checking, including each
            // position error from CheckWithBase.
            const Summary summary = summarise(check, counting.errors);
            printer.summary(name, summary);
            if (!options.exportDir.isEmpty())
                WriteCheckWorkbook(CheckWorkbookPath(options.exportDir, file), check.mtbCheckMath(),
                                   check.mtbCheckBase(), counting);
            result = summary.clean() ? BatchClean : BatchDifferences;
        });
        worst = std::max(worst, result);
    }
    return worst;
}

} // namespace verdix
