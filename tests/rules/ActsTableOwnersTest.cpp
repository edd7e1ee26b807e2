/*
 * Checks that SQL on the acts tables stays inside the owner folders, in two ways. The first runs
 * against the repository itself, with the table names read from its schema script. The second runs
 * against a planted tree whose expected findings are spelled out in full, one case per line.
 */
#include "ActsTableOwners.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Gives an empty string when the file cannot be opened, so a missing schema shows up as failed
// contains checks rather than a crash.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// QFile creates no folders, so the parent path is made first; the ASSERT leaves only this helper,
// not the calling test.
void plant(const TempFolder &tree, const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(tree.file(path)).path());
    QFile file(tree.file(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(text.toUtf8());
}

TEST(ActsTableOwners, OnlyTheActsCoreAndCalcHoldSqlOnTheActsTables)
{
    const QStringList tables = TablesOfSchema(readFile(sourceFile(QStringLiteral("schema/work.sql"))));
    // These tables must be among those the schema creates, so a table renamed in the script fails
    // here instead of quietly dropping out of the check.
    for (const char *table : {"AKT", "AKT_SMETA", "AKT_RAB", "NAKOP_RAB", "ITOG_NAKOP", "M29_1"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(table))) << table;
    const QStringList found = ForeignTableSql(QStringLiteral(KAMDOR_SOURCE_DIR), tables, kActsTableOwners);
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}

TEST(ActsTableOwners, SqlOfAPlantedTreeIsNamedWhereItIs)
{
    TempFolder tree;
    plant(tree, "src/reports/Form.cpp",
          "// \"SELECT KOD FROM AKT\" in a comment is no statement\n"
          "void f(db::Connection &work)\n"
          "{\n"
          "    work.query(QStringLiteral(\"SELECT A.KOD, S.NAME FROM AKT_SMETA S \"\n"
          "                              /* joined */ \"LEFT JOIN AKT A ON A.KOD_AKT_SMETA = S.KOD\"));\n"
          "    fill(\"AKT_MONTH\", info.AktName);          // a template's field, not SQL\n"
          "    work.query(\"SELECT NAME FROM SMETA WHERE KOD_AKT = ?\"); // not an acts table\n"
          "    auto set = std::make_unique<DataSet>(&work, QStringLiteral(\"AKT_RAB\"), QString());\n"
          "    const char c = '\"'; work.execute(u\"DELETE FROM NAKOP_MAT\");\n"
          "}\n");
    // Files of the owners are not reported, but the ui sub-folder of an owner is, as the expected
    // list shows.
    plant(tree, "src/acts/Store.cpp", "void g() { query(\"SELECT KOD FROM AKT\"); }\n");
    plant(tree, "src/calc/Totals.cpp", "void h() { query(\"UPDATE ITOG_NAKOP SET SUMMA = 0\"); }\n");
    plant(tree, "src/acts/ui/month/View.cpp", "void v() { SelectAll(set, QStringLiteral(\"NAKOP_RAB\")); }\n");
    plant(tree, "app/cli/Verb.cpp",
          "auto sql = R\"(SELECT KOD\n  FROM M29_1)\";\nint n = 1'000;\nconst char *usage = \"delete-month --akt КОД\";\n");
    const QStringList tables{"AKT", "AKT_SMETA", "AKT_RAB", "AKT_MONTH", "NAKOP_MAT", "NAKOP_RAB", "ITOG_NAKOP", "M29_1"};
    // Findings are in path order, and both sides are joined into one string so a failure prints
    // the whole difference.
    EXPECT_EQ(ForeignTableSql(tree.path(), tables, kActsTableOwners).join(u'\n').toStdString(),
              QStringList({"app/cli/Verb.cpp:1: SQL on M29_1 \"SELECT KOD FROM M29_1\"",
                           "src/acts/ui/month/View.cpp:1: a dataset over NAKOP_RAB \"NAKOP_RAB\"",
                           "src/reports/Form.cpp:4: SQL on AKT_SMETA \"SELECT A.KOD, S.NAME FROM AKT_SMETA S LEFT JOIN AKT A ON "
                           "A.KOD_AKT_SMETA = S.KOD\"",
                           "src/reports/Form.cpp:8: a dataset over AKT_RAB \"AKT_RAB\"",
                           "src/reports/Form.cpp:9: SQL on NAKOP_MAT \"DELETE FROM NAKOP_MAT\""})
                  .join(u'\n')
                  .toStdString());
}

} // namespace
