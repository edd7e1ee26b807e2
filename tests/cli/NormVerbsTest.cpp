#include "TempFolder.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliRun
{
    int rc = -1;
    QString out, err;
};

CliRun cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KAMDOR_BINARY_DIR "/app/kamdor-cli"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

CliRun inFolder(const QString &dir, QStringList args)
{
    return cli(args << QStringLiteral("--workdir") << dir);
}

} // namespace

TEST(CliNormBase, DemoFolderHasANormBaseToLookUp)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    ASSERT_EQ(cli({"init", work, "--demo"}).rc, 0);
    EXPECT_TRUE(QFileInfo::exists(work + "/BaseNorm/basis.DB"));

    const CliRun rate = inFolder(work, {"norm-rate", "E1-1-1"});
    ASSERT_EQ(rate.rc, 0) << rate.err.toStdString();
    EXPECT_TRUE(rate.out.contains(u"KodE\tE1-1-1\n"));
    EXPECT_TRUE(rate.out.contains(u"NameP\tРазработка грунта в отвал экскаваторами")) << rate.out.toStdString();
    // The resources follow in resource-code order, each with its name and unit.
    const QStringList lines = rate.out.section(QStringLiteral("Ресурсы:\n"), 1).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.front(), u"KodR\tKodM\tKodTM\tNormaR\tKODI\tNAME");
    QStringList codes;
    for (const QString &line : lines.mid(1)) {
        codes << line.section(u'\t', 0, 0);
        EXPECT_NE(line.section(u'\t', 5), u"-") << line.toStdString();
    }
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(codes, sorted);

    const CliRun resource = inFolder(work, {"norm-resource", codes.front()});
    ASSERT_EQ(resource.rc, 0) << resource.err.toStdString();
    EXPECT_TRUE(resource.out.contains(u"Res\t0\n"));
    const QString kodM = resource.out.section(QStringLiteral("KodM\t"), 1).section(u'\n', 0, 0);
    const CliRun material = inFolder(work, {"norm-material", kodM});
    ASSERT_EQ(material.rc, 0) << material.err.toStdString();
    EXPECT_TRUE(material.out.contains(QStringLiteral("KodR\t%1\n").arg(codes.front())));

    const CliRun cyrillic = inFolder(work, {"norm-rate", "Е1-1-1"});
    EXPECT_EQ(cyrillic.rc, 1);
    EXPECT_EQ(cyrillic.err, u"Расценка Е1-1-1 не найдена в нормативной базе\n");
    EXPECT_EQ(inFolder(work, {"norm-material", "C310-999-1"}).err, u"Материал C310-999-1 не найден в нормативной базе\n");
}

TEST(CliNormBase, FolderWithoutABaseSaysWhereItLooked)
{
    TempFolder dir;
    const QString work = dir.file("plain");
    ASSERT_EQ(cli({"init", work}).rc, 0);
    const CliRun rate = inFolder(work, {"norm-rate", "E1-1-1"});
    EXPECT_EQ(rate.rc, 1);
    EXPECT_EQ(rate.err, QStringLiteral("Не найдена папка нормативной базы: %1\n").arg(QDir::cleanPath(dir.file("BaseNorm"))));
}
