/*
 * Runs the built verdix2010 binary as a child process in batch form. The tests check its exit
 * codes, standard output, standard error and exported workbooks. Each test's folder holds a norm
 * base, an ini that points to it and sets a comma separator, and two estimate workbooks written
 * with libxlsxwriter. The verdix helper starts the program there with no display, and jsonOf
 * splits a --json run's output into line objects and a summary. The tests expect exit code 0 with
 * no differences, 1 with differences, and 2 for usage or setup failures.
 */
#include "CheckBaseFixture.h"
#include "EstimateWorkbook.h"
#include "TempFolder.h"
#include "common/workbook/Workbook.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <map>
#include <unistd.h>
#include <gtest/gtest.h>

namespace verdix {

namespace {

struct VerdixRun
{
    // Stays -1 when the process did not exit normally, a value no test expects.
    int rc = -1;
    QString out, err;
};

// verdix2010 with no display at all: no X or Wayland server and no Qt platform named.
VerdixRun verdix(const QString &workDir, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    // KAMDOR_BINARY_DIR is a string macro joined to the rest of the path by literal concatenation.
    p.start(QStringLiteral(KAMDOR_BINARY_DIR "/app/verdix2010"), args);
    // Waits two minutes at most; a longer run fails the test, and whatever output was read is
    // still returned.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// JSON lines of a batch run: the line rows by NUM, and the summary.
struct JsonRun
{
    std::map<QString, QJsonObject> lines;
    QJsonObject summary;
};

JsonRun jsonOf(const QString &out)
{
    JsonRun run;
    // Each non-empty line is parsed on its own. A line with a summary key becomes the summary and
    // any other is stored by its NUM, so a later summary or a repeated NUM replaces the earlier
    // one. A line that is not JSON gives an empty object under an empty NUM.
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.contains(QStringLiteral("summary")))
            run.summary = object.value(QStringLiteral("summary")).toObject();
        else
            run.lines[object.value(QStringLiteral("NUM")).toString()] = object;
    }
    return run;
}

class ProgramTest : public ::testing::Test
{
protected:
    // Writes the files each test relies on. The ini names the norm base folder relative to the
    // folder the program is started in.
    void SetUp() override
    {
        NormBaseWriter::write(folder.file(QStringLiteral("нормы")), checkerNormBase());
        QFile ini(folder.file(QStringLiteral("verdix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[CONFIG]\nNORM_BASE_DIR=нормы\nDECIMAL_SEPARATOR=,\n");
        ini.close();
        fixtures::writeXlsxWithLibxlsxwriter(checkerEstimateWorkbook(), folder.file(QStringLiteral("смета.xlsx")),
                                             fixtures::LxwMode::Normal);
        fixtures::writeXlsxWithLibxlsxwriter(cleanEstimateWorkbook(), folder.file(QStringLiteral("чистая.xlsx")),
                                             fixtures::LxwMode::Normal);
    }

    TempFolder folder;
};

} // namespace

TEST_F(ProgramTest, BatchFormRunsWithoutADisplay)
{
    // Tab-separated output starts with a header row, and --export . writes EX- plus the file name
    // into the working folder.
    const VerdixRun clean = verdix(folder.path(), {"--check", "чистая.xlsx", "--sheet", "Смета", "--export", "."});
    EXPECT_EQ(clean.rc, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.out.startsWith(QStringLiteral("FILE\tNUM\t")));
    EXPECT_TRUE(clean.out.contains(QStringLiteral("\t1000\t1000\t0\tE1-1-5\t")));
    // The closing line for the clean workbook reports four rows, none of them with a difference.
    EXPECT_TRUE(clean.out.contains(QStringLiteral("# чистая.xlsx: строк 4, с разницей 0")));
    EXPECT_EQ(workbook::Workbook::open(folder.file(QStringLiteral("EX-чистая.xlsx")))->sheetNames().size(), 2);

    // Two files in one --json run give one summary object each. The differences in смета.xlsx make
    // the exit code 1.
    const VerdixRun both = verdix(folder.path(), {"--check", "чистая.xlsx", "смета.xlsx", "--sheet", "Смета", "--json"});
    EXPECT_EQ(both.rc, 1) << both.err.toStdString();
    EXPECT_EQ(both.out.count(QStringLiteral("{\"summary\"")), 2);
}

TEST_F(ProgramTest, WrongUsageAndMissingBaseExitTwo)
{
    // --check with no file name is a usage error: exit 2, with the message on standard error.
    const VerdixRun usage = verdix(folder.path(), {"--check", "--json"});
    EXPECT_EQ(usage.rc, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("Не задан файл сметы.")));

    // Without verdix.ini no norm base is set up, and the run ends with exit 2 before anything
    // reaches standard output.
    QFile::remove(folder.file(QStringLiteral("verdix.ini")));
    const VerdixRun noBase = verdix(folder.path(), {"--check", "чистая.xlsx"});
    EXPECT_EQ(noBase.rc, 2);
    EXPECT_TRUE(noBase.err.contains(QStringLiteral("Нормативная база не подключена")));
    EXPECT_TRUE(noBase.out.isEmpty());
}

namespace {

// Lines whose amount a binary floating-point product puts on the wrong side of a half
// in at least one of the two roundings (the quantities are not held exactly).
struct RoundingCase
{
    double price;
    double quantity;
    double hundredths; // SUMMA_CHECK rounded to two decimals
    double whole;      // with "Округлять итоги"
};

// The hundredths value is also written as each line's printed amount. The two-decimal run
// therefore shows no differences, while every whole value differs from it, e.g. 150 x 0,29 = 43,5
// ties to the even 44.
const RoundingCase roundingCases[] = {
    {1, 1.005, 1.01, 1},    // 1,00 and 1 in binary
    {150, 0.29, 43.5, 44},  // 43,50 and 43
    {5, 0.7, 3.5, 4},       // 3,50 and 3
    {1, 1.115, 1.12, 1},    // 1,11 and 1
    {1, 1.00495, 1.01, 1},  // a tie at ten-thousandths, 1,0050 to even: 1,00 and 1 in binary
    {100, 0.025, 2.5, 2},   // 2,50 and 3
    {1, 2.675, 2.68, 3},    // 2,67 and 3
    {1, 0.285, 0.29, 0},    // 0,28 and 0
    {25, 0.3, 7.5, 8},      // 7,50 and 7
};

// Builds one sheet with a header cell and one line for each case. Column 1 holds NUM counting from
// 1, column 3 a name, column 5 the quantity, column 7 the price and column 8 the printed amount;
// no code is set.
fixtures::FixtureWorkbook roundingWorkbook()
{
    using namespace fixtures;
    FixtureSheet sheet{QStringLiteral("Смета"), {text(1, 1, QStringLiteral("№"))}};
    int row = 1;
    for (const RoundingCase &c : roundingCases) {
        // row starts at the header's 1, so the first case lands on sheet row 2 with NUM 1.
        ++row;
        sheet.cells.push_back(text(row, 1, QString::number(row - 1)));
        sheet.cells.push_back(text(row, 3, QStringLiteral("Работа")));
        sheet.cells.push_back(number(row, 5, c.quantity));
        sheet.cells.push_back(number(row, 7, c.price));
        sheet.cells.push_back(number(row, 8, c.hundredths));
    }
    return {{sheet}};
}

} // namespace

TEST_F(ProgramTest, RecomputedAmountsRoundTheExactProductInEitherSetting)
{
    fixtures::writeXlsxWithLibxlsxwriter(roundingWorkbook(), folder.file(QStringLiteral("округление.xlsx")),
                                         fixtures::LxwMode::Normal);
    // Both settings run against the same file, and --round switches to whole amounts.
    for (const bool round : {false, true}) {
        SCOPED_TRACE(round ? "--round" : "two decimals");
        QStringList args{"--check", "округление.xlsx", "--json"};
        if (round)
            args << "--round";
        const VerdixRun run = verdix(folder.path(), args);
        // Each case differs from its printed amount once rounded to whole, so only the --round run
        // reports differences.
        EXPECT_EQ(run.rc, round ? 1 : 0) << run.err.toStdString();
        const JsonRun json = jsonOf(run.out);
        ASSERT_EQ(json.lines.size(), std::size(roundingCases));
        double summa = 0, check = 0;
        for (size_t i = 0; i < std::size(roundingCases); ++i) {
            const RoundingCase &c = roundingCases[i];
            SCOPED_TRACE(testing::Message() << c.price << " x " << c.quantity);
            // Lines are looked up by NUM, which the sheet numbers from 1 in case order.
            const QJsonObject line = json.lines.at(QString::number(i + 1));
            const double expected = round ? c.whole : c.hundredths;
            // The comparison of doubles is exact, so the value in the JSON must be the rounded
            // decimal itself, such as 43.5 or 44.
            EXPECT_EQ(line.value(QStringLiteral("SUMMA_CHECK")).toDouble(), expected);
            // The difference is printed minus computed, e.g. 43,5 - 44 = -0,5 in the rounded run
            // and 0 at two decimals.
            EXPECT_NEAR(line.value(QStringLiteral("SUMMA_DIFFER")).toDouble(), c.hundredths - expected, 1e-9);
            summa += c.hundredths;
            check += expected;
        }
        // The grid's footer sums in the summary.
        EXPECT_NEAR(json.summary.value(QStringLiteral("SUMMA")).toDouble(), summa, 1e-9);
        EXPECT_NEAR(json.summary.value(QStringLiteral("SUMMA_CHECK")).toDouble(), check, 1e-9);
        EXPECT_NEAR(json.summary.value(QStringLiteral("SUMMA_DIFFER")).toDouble(), summa - check, 1e-9);
    }
}

TEST_F(ProgramTest, ExportMakesItsFolderAndTellsFailuresInRussian)
{
    // --export creates the missing nested folder.
    const VerdixRun made = verdix(folder.path(), {"--check", "чистая.xlsx", "--sheet", "Смета", "--export", "новая/папка"});
    EXPECT_EQ(made.rc, 0) << made.err.toStdString();
    EXPECT_TRUE(made.err.isEmpty()) << made.err.toStdString();
    EXPECT_EQ(workbook::Workbook::open(folder.file(QStringLiteral("новая/папка/EX-чистая.xlsx")))->sheetNames().size(), 2);
    // Exactly one file, the export, is left in the new folder. Hidden files are counted too, so no
    // leftover file may remain.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("новая/папка"))).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder that cannot be made: a file stands in its place.
    QFile blocker(folder.file(QStringLiteral("файл")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const VerdixRun blocked = verdix(folder.path(), {"--check", "чистая.xlsx", "--sheet", "Смета", "--export", "файл/папка"});
    // The folder cannot be made because "файл" is a regular file, and the run ends with exit 2.
    EXPECT_EQ(blocked.rc, 2);
    EXPECT_TRUE(blocked.err.contains(QStringLiteral("Не удалось создать папку"))) << blocked.err.toStdString();

    // A folder that takes no file.
    const QString readOnly = folder.file(QStringLiteral("только-чтение"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Only owner read and execute are left, so an ordinary user cannot write into the folder.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    const VerdixRun refused = verdix(folder.path(), {"--check", "чистая.xlsx", "--sheet", "Смета", "--export", readOnly});
    // Write permission is given back right after the run, so the folder is writable again before
    // the test ends.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root ignores the permission bits, so the refusal is checked only for other users.
    if (::geteuid() != 0) {
        EXPECT_EQ(refused.rc, 2);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Нет доступа на запись в папку"))) << refused.err.toStdString();
    }
    // Neither failure may put the text ERROR on standard error, only the Russian messages checked
    // above.
    for (const VerdixRun *run : {&blocked, &refused})
        EXPECT_FALSE(run->err.contains(QStringLiteral("ERROR"))) << run->err.toStdString();
}

} // namespace verdix
