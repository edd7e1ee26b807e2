/*
 * Runs the command-line tool in fresh temporary folders to check the norm-base lookup verbs. In a
 * demo folder, a rate, its resources and the resource's material can each be looked up by code,
 * and each result leads to the next lookup. A folder made without the demo reports the base folder
 * it looked for. Every test starts from its own init, so the tests share no state.
 */
#include "CliProcess.h"
#include "TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(CliNormBase, DemoFolderHasANormBaseToLookUp)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    // The demo folder must hold the base file before any lookup, so a missing base fails here
    // rather than in the lookups.
    ASSERT_EQ(runCli({"init", work, "--demo"}).rc, 0);
    EXPECT_TRUE(QFileInfo::exists(work + "/BaseNorm/basis.DB"));

    const ProcessRun rate = runCliIn(work, {"norm-rate", "E1-1-1"});
    ASSERT_EQ(rate.rc, 0) << rate.err.toStdString();
    EXPECT_TRUE(rate.out.contains(u"KodE\tE1-1-1\n"));
    EXPECT_TRUE(rate.out.contains(u"NameP\tРазработка грунта в отвал экскаваторами")) << rate.out.toStdString();
    // The resources follow in resource-code order, each with its name and unit.
    const QStringList lines = rate.out.section(QStringLiteral("Ресурсы:\n"), 1).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.front(), u"KodR\tKodM\tKodTM\tNormaR\tKODI\tNAME");
    QStringList codes;
    // The first line is the header, so only the lines after it are resource rows; a "-" in the
    // sixth column and beyond would mean a resource without its name.
    for (const QString &line : lines.mid(1)) {
        codes << line.section(u'\t', 0, 0);
        EXPECT_NE(line.section(u'\t', 5), u"-") << line.toStdString();
    }
    QStringList sorted = codes;
    sorted.sort();
    EXPECT_EQ(codes, sorted);

    const ProcessRun resource = runCliIn(work, {"norm-resource", codes.front()});
    ASSERT_EQ(resource.rc, 0) << resource.err.toStdString();
    EXPECT_TRUE(resource.out.contains(u"Res\t0\n"));
    // The material code is the text after the first "KodM\t" up to the end of its line. It is fed
    // to norm-material to check that the material lists the first resource back.
    const QString kodM = resource.out.section(QStringLiteral("KodM\t"), 1).section(u'\n', 0, 0);
    const ProcessRun material = runCliIn(work, {"norm-material", kodM});
    ASSERT_EQ(material.rc, 0) << material.err.toStdString();
    EXPECT_TRUE(material.out.contains(QStringLiteral("KodR\t%1\n").arg(codes.front())));

    // The same code with a Cyrillic first letter must not match: the lookup fails with exit code 1
    // and the not-found message that names the code.
    const ProcessRun cyrillic = runCliIn(work, {"norm-rate", "Е1-1-1"});
    EXPECT_EQ(cyrillic.rc, 1);
    EXPECT_EQ(cyrillic.err, u"Расценка Е1-1-1 не найдена в нормативной базе\n");
    EXPECT_EQ(runCliIn(work, {"norm-material", "C310-999-1"}).err, u"Материал C310-999-1 не найден в нормативной базе\n");
}

TEST(CliNormBase, FolderWithoutABaseSaysWhereItLooked)
{
    TempFolder dir;
    const QString work = dir.file("plain");
    ASSERT_EQ(runCli({"init", work}).rc, 0);
    const ProcessRun rate = runCliIn(work, {"norm-rate", "E1-1-1"});
    EXPECT_EQ(rate.rc, 1);
    // The expected path is BaseNorm beside the working folder rather than inside it, cleaned the
    // way QDir::cleanPath does.
    EXPECT_EQ(rate.err, QStringLiteral("Не найдена папка нормативной базы: %1\n").arg(QDir::cleanPath(dir.file("BaseNorm"))));
}
