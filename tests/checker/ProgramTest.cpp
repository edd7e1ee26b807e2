#include "CheckBaseFixture.h"
#include "EstimateWorkbook.h"
#include "TempFolder.h"
#include "common/workbook/Workbook.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct VerdixRun
{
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
    p.start(QStringLiteral(KAMDOR_BINARY_DIR "/app/verdix2010"), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class ProgramTest : public ::testing::Test
{
protected:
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
    const VerdixRun clean = verdix(folder.path(), {"--check", "чистая.xlsx", "--sheet", "Смета", "--export", "."});
    EXPECT_EQ(clean.rc, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.out.startsWith(QStringLiteral("FILE\tNUM\t")));
    EXPECT_TRUE(clean.out.contains(QStringLiteral("\t1000\t1000\t0\tE1-1-5\t")));
    EXPECT_TRUE(clean.out.contains(QStringLiteral("# чистая.xlsx: строк 4, с разницей 0")));
    EXPECT_EQ(workbook::Workbook::open(folder.file(QStringLiteral("EX-чистая.xlsx")))->sheetNames().size(), 2);

    const VerdixRun both = verdix(folder.path(), {"--check", "чистая.xlsx", "смета.xlsx", "--sheet", "Смета", "--json"});
    EXPECT_EQ(both.rc, 1) << both.err.toStdString();
    EXPECT_EQ(both.out.count(QStringLiteral("{\"summary\"")), 2);
}

TEST_F(ProgramTest, WrongUsageAndMissingBaseExitTwo)
{
    const VerdixRun usage = verdix(folder.path(), {"--check", "--json"});
    EXPECT_EQ(usage.rc, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("Не задан файл сметы.")));

    QFile::remove(folder.file(QStringLiteral("verdix.ini")));
    const VerdixRun noBase = verdix(folder.path(), {"--check", "чистая.xlsx"});
    EXPECT_EQ(noBase.rc, 2);
    EXPECT_TRUE(noBase.err.contains(QStringLiteral("Нормативная база не подключена")));
    EXPECT_TRUE(noBase.out.isEmpty());
}
