/*
 * Exercises the report verbs end to end. init copies the shipped spreadsheet templates, words
 * spells out amounts, and report writes each act form of the demo project under RESULT, optionally
 * adding a PDF made with LibreOffice. The CliDemoReports fixture initialises a demo folder and
 * reads the project's key and acts database from acts-list. Tests then query that database to pick
 * the act of the last month. Forms are checked by converting them with Calc and reading their
 * totals, PDFs by extracting their text, and the failure and interruption paths by controlling
 * PATH, TMPDIR and the signals sent to the child process.
 */
#include "CalcSheet.h"
#include "CliProcess.h"
#include "LongTemplate.h"
#include "ProcessTree.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/db/Script.h"
#include "common/db/Statement.h"
#include "store/StoreSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing copy differs from any
// non-empty template.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CliReports, InitCopiesTheReportTemplates)
{
    TempFolder dir;
    const QString work = dir.file("work");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    // The expected count pins the set of shipped templates at five files, so a template added or
    // lost shows up here before the byte comparison.
    const QStringList shipped = QDir(sourceFile("templates/EXCEL")).entryList(QDir::Files);
    ASSERT_EQ(shipped.size(), 5);
    for (const QString &name : shipped)
        EXPECT_EQ(bytesOf(work + "/EXCEL/" + name), bytesOf(sourceFile("templates/EXCEL/" + name)))
            << name.toStdString();
}

TEST(CliReports, WordsWritesTheAmountWithAPointOrTheRegionalSeparator)
{
    TempFolder dir;
    const QString work = dir.file("work");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    QFile ini(work + "/kamdor.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // With a comma as the regional separator, the words verb accepts both 1234567.89 and 3,12, as
    // the cases below show.
    ini.write("DECIMAL_SEPARATOR=,\n");
    ini.close();

    const struct
    {
        QStringList args;
        int rc;
        QString out;
        QString err;
    } cases[] = {
        {{"1234567.89"}, 0, "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь сум 89 тийин\n", ""},
        {{"3,12", "--dollars"}, 0, "Три доллара 12 центов США\n", ""},
        {{"1.21", "--words"}, 0, "Один сум двадцать одна тийин\n", ""},
        {{"0"}, 0, "Ноль сум 00 тийин\n", ""},
        {{"12abc"}, 2, "", "Неверная сумма: 12abc\n"},
        {{"1000000000000"}, 1, "", "Сумма прописью пишется для сумм до 999 999 999 999,99 по модулю\n"},
        {{}, 2, "", "Укажите сумму: kamdor-cli words СУММА [--dollars] [--words]\n"},
    };
    // Output and error are compared whole, newline included. Exit code 2 marks an amount that
    // cannot be read or is missing, and 1 an amount beyond the largest one that can be spelt.
    for (const auto &c : cases) {
        const ProcessRun run = runCliIn(work, QStringList{"words"} + c.args);
        EXPECT_EQ(run.rc, c.rc) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
    }
}

// The demo's working folder and its acts project.
class CliDemoReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        work = dir.file("demo");
        ASSERT_EQ(runCli({"init", work, "--demo"}).rc, 0);
        // acts-list --json prints the project as a JSON object: KOD is the project key passed as
        // --akt-stroyka, and BASE_FILE is the acts database opened by the tests.
        project = QJsonDocument::fromJson(runCliIn(work, {"acts-list", "--json"}).out.trimmed().toUtf8()).object();
        stroyka = QString::number(project["KOD"].toInt());
    }

    // The demo's act of its last month.
    QString lastAct()
    {
        auto acts = db::Connection::open({project["BASE_FILE"].toString()});
        // The rows are ordered by month key descending and then by act key, so FIRST 1 is the
        // lowest-keyed act of the latest month. With no acts at all, an empty string is returned.
        db::Cursor last = acts->query(QStringLiteral("SELECT FIRST 1 A.KOD FROM AKT A ORDER BY A.KOD_AKT_MONTH DESC, A.KOD"));
        return last.next() ? QString::number(last.toInt(0)) : QString();
    }

    TempFolder dir;
    QString work, stroyka;
    QJsonObject project;
};

// Every form made from the demo's last month by its verb: each prints the file it wrote
// beneath RESULT, and each opens in LibreOffice Calc with its totals as numbers.
TEST_F(CliDemoReports, EveryFormOfTheDemoIsWrittenAndOpensInCalc)
{
    QString akt, month, obekt;
    {
        auto acts = db::Connection::open({project["BASE_FILE"].toString()});
        // The act, its month key and its object key come from one row, so all seven forms describe
        // the same month.
        db::Cursor last = acts->query(QStringLiteral("SELECT FIRST 1 A.KOD, A.KOD_AKT_MONTH, S.KOD_AKT_OBEKT FROM AKT A "
                                                     "JOIN AKT_SMETA S ON S.KOD = A.KOD_AKT_SMETA "
                                                     "ORDER BY A.KOD_AKT_MONTH DESC, A.KOD"));
        ASSERT_TRUE(last.next());
        akt = QString::number(last.toInt(0));
        month = QString::number(last.toInt(1));
        obekt = QString::number(last.toInt(2));
    }

    // Forms of a single act take --akt; forms over an object or the whole project take
    // --month-key, and the object form also takes --obekt. Every run adds --akt-stroyka.
    const QList<QStringList> verbs{
        {"f5", "--akt", akt},
        {"f3", "--akt", akt},
        {"mat", "--akt", akt},
        {"mex", "--akt", akt},
        {"f3-obekt", "--obekt", obekt, "--month-key", month},
        {"f3-stroyka", "--month-key", month},
        {"trud", "--month-key", month},
    };
    QStringList files;
    for (const QStringList &verb : verbs) {
        const ProcessRun run = runCliIn(work, QStringList{"report"} + verb + QStringList{"--akt-stroyka", stroyka});
        ASSERT_EQ(run.rc, 0) << verb.join(' ').toStdString() << ": " << run.all().toStdString();
        // Standard output is the path of the written form; it must lie under RESULT and be
        // non-empty.
        const QString file = run.out.trimmed();
        EXPECT_TRUE(file.startsWith(work + "/RESULT/")) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
        files << file;
    }

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The forms are written before this check, so even without soffice the test proves each one is
    // made, and only the Calc part is skipped.
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Calc) is not installed: scripts/install-deps installs it";
    // All forms are converted in one run into the ods folder, using a profile folder of their own.
    const CalcConversion calc = convertWithCalc(soffice, files, dir.file("ods"), dir.file("profile"));
    ASSERT_TRUE(calc.ok) << calc.output.toStdString();
    // The label column and the value column of each form's last totals row.
    const struct
    {
        const char *label;
        int labelColumn, valueColumn;
    } totals[] = {{"ИТОГО", 2, 7}, {"ИТОГО", 1, 9},          {"ВСЕГО", 1, 9},           {"ИТОГО", 2, 7},
                  {"ИТОГО ПО ОБЪЕКТУ", 1, 9}, {"ВСЕГО ПО СТРОЙКЕ", 1, 9}, {"ВСЕГО ПО СТРОЙКЕ", 1, 2}};
    // totals[i] belongs to verbs[i] by index, in the order f5, f3, mat, mex, f3-obekt, f3-stroyka,
    // trud. The row is found by its label in one column and the total is read from the other.
    for (int i = 0; i < files.size(); ++i) {
        const CalcSheet sheet(calc.converted(files[i]));
        // A placeholder left anywhere in the sheet means a template field was not filled.
        EXPECT_FALSE(sheet.anyPlaceholderLeft()) << files[i].toStdString();
        const int row = sheet.rowWith(totals[i].labelColumn, QString::fromUtf8(totals[i].label));
        ASSERT_GE(row, 0) << files[i].toStdString();
        bool number = false;
        sheet.cell(row, totals[i].valueColumn).toDouble(&number);
        EXPECT_TRUE(number) << files[i].toStdString() << ": " << sheet.cell(row, totals[i].valueColumn).toStdString();
    }
}

// `--pdf` writes the form's PDF beside it with LibreOffice and prints both paths;
// the PDF holds the invoice and its amount in words, not the archive's raw text.
TEST_F(CliDemoReports, PdfOfAFormIsWrittenBesideIt)
{
    // Both programs are needed: soffice writes the PDF and pdftotext reads it back.
    for (const char *tool : {"soffice", "pdftotext"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed: scripts/install-deps installs it";
    const ProcessRun run =
        runCliIn(work, {"report", "f3", "--akt-stroyka", stroyka, "--akt", lastAct(), "--pdf"});
    ASSERT_EQ(run.rc, 0) << run.all().toStdString();
    const QStringList written = run.out.trimmed().split(u'\n');
    ASSERT_EQ(written.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(written[0].endsWith(".xls"));
    // The PDF path is the form path with its four-character .xls suffix replaced by .pdf.
    EXPECT_EQ(written[1], written[0].chopped(4) + ".pdf");
    const QString text = runProcess("pdftotext", {"-enc", "UTF-8", written[1], "-"}).out;
    EXPECT_TRUE(text.contains("СЧЕТ-ФАКТУРА")) << text.toStdString();
    EXPECT_TRUE(text.contains(" сум ") && text.contains("тийин")) << text.toStdString();
    EXPECT_FALSE(text.contains("MIME-Version"));
    EXPECT_FALSE(text.contains("###"));
}

// Without LibreOffice, or when it makes no PDF, the verb says so in Russian (naming
// the package to install) and the form it wrote stays.
TEST_F(CliDemoReports, PdfThatCannotBeMadeIsToldAndKeepsTheForm)
{
    // PATH is narrowed to this folder alone, so the verb finds either no soffice at all or the
    // script written here.
    const QString bin = dir.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString akt = lastAct();
    const struct
    {
        const char *name;
        const char *soffice; // a stand-in program, or none
        const char *message;
    } cases[] = {
        {"not installed", nullptr, "Установите пакет libreoffice-calc-nogui (или libreoffice-calc)."},
        {"makes no PDF", "#!/bin/sh\nexit 1\n", "Не удалось создать PDF из файла:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The script is removed first, so the not-installed case sees an empty folder whichever
        // case ran before it.
        QFile::remove(bin + "/soffice");
        if (c.soffice) {
            QFile fake(bin + "/soffice");
            ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
            fake.write(c.soffice);
            // The owner's execute bit lets the script start through PATH; it exits with code 1 and
            // writes nothing.
            fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", bin);
        // The folder exists before the child starts, so a missing TMPDIR is not what makes the run
        // fail.
        env.insert("TMPDIR", dir.file("tmp")); // a profile of its own
        QDir().mkpath(dir.file("tmp"));
        cli.setProcessEnvironment(env);
        // Started with QProcess so that the environment built above applies to this child;
        // --workdir points it at the demo folder.
        cli.start(kamdorCliPath(), {"report", "f5", "--akt-stroyka", stroyka, "--akt", akt, "--pdf", "--workdir", work});
        // The wait is 120000 ms, so a hang fails the case instead of blocking the suite.
        ASSERT_TRUE(cli.waitForFinished(120000));
        const QString out = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // In both cases the exit code is 1, the form exists and is non-empty, and no PDF lies
        // beside it.
        EXPECT_EQ(cli.exitCode(), 1);
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_TRUE(QFileInfo(out).size() > 0) << out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out.chopped(4) + ".pdf"));
        if (c.soffice) {
            // When soffice ran but failed, the message also gives the form's path and says that
            // the form was kept.
            EXPECT_TRUE(err.contains(out) && err.contains("Файл формы сохранен.")) << err.toStdString();
        }
    }
}

// Ctrl+C or SIGTERM while LibreOffice converts the form ends LibreOffice with all it
// started; the verb says so, exits with the signal's code, and leaves the form, no PDF
// and no temporary files.
TEST_F(CliDemoReports, InterruptedPdfEndsLibreOfficeAndLeavesTheForm)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice (LibreOffice Calc) is not installed: scripts/install-deps installs it";
    // A department's F5 with a long appendix: LibreOffice works on the form for seconds.
    ASSERT_TRUE(appendLongAppendix(work + "/EXCEL/" + QString::fromUtf8("Ф5.xls"), 1500));
    const QString akt = lastAct();

    // The expected exit codes are 128 plus the signal number: 130 for SIGINT and 143 for SIGTERM.
    for (const auto &[signal, rc, name] : {std::tuple{SIGINT, 130, "SIGINT"}, std::tuple{SIGTERM, 143, "SIGTERM"}}) {
        SCOPED_TRACE(name);
        // A separate TMPDIR for each signal means the leftover check below sees only files from
        // that run.
        const QString tmp = dir.file(QStringLiteral("tmp-%1").arg(signal)); // a profile of its own, made anew
        ASSERT_TRUE(QDir().mkpath(tmp));
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp);
        cli.setProcessEnvironment(env);
        cli.start(kamdorCliPath(), {"report", "f5", "--akt-stroyka", stroyka, "--akt", akt, "--pdf", "--workdir", work});
        ASSERT_TRUE(cli.waitForStarted());

        // The conversion runs once soffice.bin works on the job.
        QMap<qint64, QString> started;
        // Polls every 20 ms for up to 120 s, refreshing the map of descendant processes by pid. It
        // stops early once soffice is converting or the CLI has exited, so started holds
        // everything launched before the signal.
        for (int waited = 0; waited < 120000 && cli.state() == QProcess::Running && !sofficeConverting(started);
             waited += 20) {
            QThread::msleep(20);
            started = descendantsOf(cli.processId());
        }
        ASSERT_TRUE(sofficeConverting(started)) << cli.readAll().toStdString();
        // If the CLI had already exited, the signal would test nothing, so that outcome fails the
        // case instead of passing.
        ASSERT_EQ(cli.state(), QProcess::Running) << "the conversion ended before the signal";

        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(5000)) << "still running 5 s after the signal";
        // NormalExit with the 128-plus code shows that the CLI caught the signal and exited by
        // itself, rather than being killed by it.
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), rc);
        const QString form = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
        EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()),
                  QStringLiteral("Прервано (%1): PDF не создан, файл формы сохранен.\n").arg(QLatin1String(name)));
        // Every descendant recorded before the signal must have ended.
        for (auto it = started.cbegin(); it != started.cend(); ++it)
            EXPECT_TRUE(processEnded(it.key())) << it.value().toStdString() << " " << it.key() << " still runs";
        EXPECT_TRUE(QFileInfo(form).size() > 0) << form.toStdString();
        EXPECT_FALSE(QFileInfo::exists(form.chopped(4) + ".pdf"));
        // Neither kamdor-pdf-* entries nor lu*.tmp entries may remain in the private TMPDIR.
        EXPECT_EQ(QDir(tmp).entryList({"kamdor-pdf-*", "lu*.tmp"}, QDir::Dirs | QDir::Files), QStringList());
    }
}

TEST_F(CliDemoReports, ReportRefusesAMissingActOrAnUnknownForm)
{

    // Keys with no row behind them give exit code 1 and a message naming the key. An unknown form
    // name gives exit code 2 and the usage text.
    const ProcessRun missing = runCliIn(work, {"report", "f5", "--akt-stroyka", stroyka, "--akt", "999999"});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_EQ(missing.err.trimmed(), "Акт с кодом 999999 не найден.");
    const ProcessRun month = runCliIn(work, {"report", "trud", "--akt-stroyka", stroyka, "--month-key", "999999"});
    EXPECT_EQ(month.rc, 1);
    EXPECT_EQ(month.err.trimmed(), "Месяц с кодом 999999 не найден.");
    // A key that is not a number is reported as not found, in the same way as a missing one.
    const ProcessRun notAKey = runCliIn(work, {"report", "f5", "--akt-stroyka", stroyka, "--akt", "abc"});
    EXPECT_EQ(notAKey.rc, 1);
    EXPECT_EQ(notAKey.err.trimmed(), "Акт с кодом abc не найден.");
    const ProcessRun unknown = runCliIn(work, {"report", "f7", "--akt-stroyka", stroyka});
    EXPECT_EQ(unknown.rc, 2);
    EXPECT_TRUE(unknown.err.startsWith("Использование: kamdor-cli report")) << unknown.err.toStdString();
    // No refused call may write a form, so RESULT must either be absent or be empty.
    EXPECT_FALSE(QDir(work + "/RESULT").exists() && !QDir(work + "/RESULT").isEmpty());
}

// A store of an older form is brought up to date before a project's report is made.
TEST_F(CliDemoReports, AnOlderStoreIsUpgradedBeforeTheReport)
{
    {
        auto smeta = db::Connection::open({work + "/BASE/SMETA.FDB"});
        // Applies the script older/akt_stroyka-without-koof.sql to the demo's store. The
        // connection closes at the end of the block, before the CLI opens the file.
        db::runScript(*smeta, StoreSchema::script("older/akt_stroyka-without-koof.sql"));
    }
    const ProcessRun month = runCliIn(work, {"months", "--akt-stroyka", stroyka});
    ASSERT_EQ(month.rc, 0) << month.all().toStdString();
    // The month key is the first tab-separated field of the second line that months prints.
    const QString monthKey = month.out.split(u'\n').value(1).section(u'\t', 0, 0);
    const ProcessRun run = runCliIn(work, {"report", "trud", "--akt-stroyka", stroyka, "--month-key", monthKey});
    EXPECT_EQ(run.rc, 0) << run.all().toStdString();
}
