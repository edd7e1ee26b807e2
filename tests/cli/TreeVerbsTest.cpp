/*
 * Drives the command-line program as a child process against a throwaway working folder and checks
 * the tab-separated text that the tree verb prints. The first test reads a demo folder. The second
 * builds a three-level chain of project, object and estimate, then deletes it from the bottom up.
 * Each create verb prints the new code, and that code is passed as the parent to the next verb.
 * Failures are expected to exit non-zero with a Russian message on stderr.
 */
#include "CliProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

TEST(CliTree, DemoFolderHasATreeToPrint)
{
    TempFolder dir;
    const QString work = dir.file("demo");
    ASSERT_EQ(runCli({"init", work, "--demo"}).rc, 0);
    const ProcessRun tree = runCliIn(work, {"tree"});
    ASSERT_EQ(tree.rc, 0) << tree.err.toStdString();
    // Each row has six tab-separated fields: row number, parent row number, level, the item's own
    // code, a column that only estimate rows fill, and the name. Field 2 equal to "1" therefore
    // picks out the top-level projects, and field 5 gives their names.
    const QStringList lines = tree.out.split(u'\n', Qt::SkipEmptyParts);
    QStringList projects;
    for (const QString &line : lines)
        if (line.split(u'\t').value(2) == u"1")
            projects << line.split(u'\t').value(5);
    EXPECT_TRUE(projects.contains("Жилой дом по улице Навои, 5")) << tree.out.toStdString();
    EXPECT_TRUE(projects.contains("Школа на 600 мест в махалле Истиклол")) << tree.out.toStdString();
    ASSERT_GE(lines.size(), 3);
    // The demo's first row must be row 1 at level 1 under parent 0, so a project comes first.
    EXPECT_TRUE(lines.first().startsWith("1\t0\t1\t")) << lines.first().toStdString();
    // The third row is the first estimate, so the demo nests at least project, object and
    // estimate.
    EXPECT_TRUE(lines.at(2).contains("\tНет данных\t")) << lines.at(2).toStdString();
}

TEST(CliTree, CreatesAndDeletesThroughTheSameCalls)
{
    TempFolder dir;
    const QString work = dir.file("w");
    ASSERT_EQ(runCli({"init", work}).rc, 0);

    const ProcessRun stroyka = runCliIn(work, {"create-stroyka", "Школа"});
    ASSERT_EQ(stroyka.rc, 0) << stroyka.err.toStdString();
    // Each create verb prints only the new code, so trimming stdout gives the parent key for the
    // next verb.
    const QString p = stroyka.out.trimmed();
    const ProcessRun obekt = runCliIn(work, {"create-obekt", "Корпус", p});
    ASSERT_EQ(obekt.rc, 0) << obekt.err.toStdString();
    const QString o = obekt.out.trimmed();
    const ProcessRun smeta = runCliIn(work, {"create-smeta", "Фундаменты", o});
    ASSERT_EQ(smeta.rc, 0) << smeta.err.toStdString();
    const QString s = smeta.out.trimmed();
    EXPECT_EQ(runCliIn(work, {"tree"}).out, QStringLiteral("1\t0\t1\t%1\t\tШкола\n2\t1\t2\t%2\t\tКорпус\n"
                                                           "3\t2\t3\t%3\tНет данных\tФундаменты\n")
                                                .arg(p, o, s));

    // An estimate under an object code that does not exist must fail with a message and not create
    // an orphan row.
    const ProcessRun missing = runCliIn(work, {"create-smeta", "Сирота", "999"});
    EXPECT_NE(missing.rc, 0);
    EXPECT_TRUE(missing.err.contains("Объект с кодом 999 не найден")) << missing.err.toStdString();

    // Without --yes the question is answered No.
    const ProcessRun refused = runCliIn(work, {"delete-stroyka", p});
    EXPECT_NE(refused.rc, 0);
    EXPECT_TRUE(refused.err.contains("Удалить Стройку? -> нет")) << refused.err.toStdString();
    // Three newlines mean all three rows survived the refused delete.
    EXPECT_EQ(runCliIn(work, {"tree"}).out.count(u'\n'), 3);

    const ProcessRun absent = runCliIn(work, {"delete-smeta", "999", "--yes"});
    EXPECT_NE(absent.rc, 0);
    EXPECT_TRUE(absent.err.contains("Смета с кодом 999 не найдена")) << absent.err.toStdString();
    // Deleting the object also takes its estimate away, so only the project row is left.
    EXPECT_EQ(runCliIn(work, {"delete-obekt", o, "--yes"}).rc, 0);
    EXPECT_EQ(runCliIn(work, {"tree"}).out, QStringLiteral("1\t0\t1\t%1\t\tШкола\n").arg(p));
    EXPECT_EQ(runCliIn(work, {"delete-stroyka", p, "--yes"}).rc, 0);
    // An empty tree prints nothing, not even a header.
    EXPECT_EQ(runCliIn(work, {"tree"}).out, QString());
}
