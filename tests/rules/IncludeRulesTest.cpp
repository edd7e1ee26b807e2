/*
 * Tests IncludeRules in three ways. The repository's own rules are checked against its tree and
 * Qt's installed headers. A planted tree must yield exactly its known breaches. Rule texts that
 * cannot hold must make parse throw.
 */
#include "IncludeRules.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An unreadable file gives an empty string, which parses to no layers and then fails the non-empty
// assertion.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text)
{
    // Parent folders are created first because QFile does not make them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(text.toUtf8());
}

QtHeaders installedQt()
{
    // Module lookups come from the headers of the Qt this test runs with.
    return QtHeaders(QLibraryInfo::path(QLibraryInfo::HeadersPath));
}

TEST(IncludeRules, TheTreeKeepsItsLayers)
{
    const IncludeRules rules = IncludeRules::parse(readFile(sourceFile(QStringLiteral("include-rules.txt"))));
    // With no layers, IncludeBreaches would scan no file and pass without checking anything.
    ASSERT_FALSE(rules.layers().empty());
    // A folder renamed or moved would leave its layer checking nothing.
    for (const IncludeRules::Layer &layer : rules.layers())
        for (const QString &folder : layer.folders)
            EXPECT_TRUE(QFileInfo(sourceFile(folder)).isDir()) << qPrintable(folder);
    const QStringList breaches = IncludeBreaches(QStringLiteral(KAMDOR_SOURCE_DIR), rules, installedQt());
    EXPECT_TRUE(breaches.isEmpty()) << qPrintable(breaches.join(u'\n'));
}

TEST(IncludeRules, BreachesOfAPlantedTreeAreNamed)
{
    TempFolder tree;
    const auto plant = [&](const QString &path, const QStringList &includes) {
        writeFile(tree.file(path), includes.join(u'\n') + u'\n');
    };
    // The firebird header in Connection.h is no Qt header and passes, and Grid.h may use QtWidgets
    // and QtGui through common_ui.
    plant("src/common/Text.h", {"#pragma once", "#include <QString>"});
    plant("src/common/db/Connection.h", {"#include \"common/Text.h\"", "#include <firebird/Interface.h>"});
    plant("src/common/ui/Grid.h", {"#include <QtWidgets/QTableView>", "#include <QAction>"});
    plant("src/estimates/Store.h", {});
    plant("src/estimates/Store.cpp",
          {"#include \"estimates/Store.h\"", "#include \"common/db/Connection.h\"", "#include \"acts/Akt.h\"",
           "#  include <QWidget>", "#include <QColor>", "#include \"common/ui/Grid.h\""});
    plant("src/acts/Akt.h", {"#include \"Local.h\"", "#include \"common/Text.h\"", "#include <vector>"});
    plant("src/acts/Local.h", {});
    plant("src/sprav/Book.h", {"#include \"common/Text.h\""});
    plant("app/cli/main.cpp",
          {"#include \"acts/Akt.h\"", "#include \"Missing.h\"", "#include <QDialog>", "#include <QCoreApplication>"});
    const IncludeRules rules = IncludeRules::parse(QStringLiteral("base = src/common : QtCore\n"
                                                                  "db = src/common/db : base  # the database\n"
                                                                  "common_ui = src/common/ui : base QtGui QtWidgets\n"
                                                                  "estimates = src/estimates : db\n"
                                                                  "acts = src/acts : estimates\n"
                                                                  "cli = app/cli : acts\n"));
    // The expected list follows sorted paths, so app/ comes before src/. Book.h lies under src but
    // in no layer's folder.
    EXPECT_EQ(IncludeBreaches(tree.path(), rules, installedQt()),
              QStringList({"app/cli/main.cpp:2: cli includes \"Missing.h\", not found",
                           "app/cli/main.cpp:3: cli includes <QDialog> of QtWidgets",
                           "src/estimates/Store.cpp:3: estimates includes \"acts/Akt.h\" of acts",
                           "src/estimates/Store.cpp:4: estimates includes <QWidget> of QtWidgets",
                           "src/estimates/Store.cpp:5: estimates includes <QColor> of QtGui",
                           "src/estimates/Store.cpp:6: estimates includes \"common/ui/Grid.h\" of common_ui",
                           "src/sprav/Book.h: no layer of include-rules.txt takes it"}));
}

TEST(IncludeRules, RulesThatCannotHoldAreRefused)
{
    // The texts fail in order: a layer used before it is defined, a layer naming itself, an empty
    // folder list, and a missing '='.
    for (const char *text : {"a = src/a : b\nb = src/b : a", // b is below a, not above it
                             "a = src/a : a",                // a layer does not name itself
                             "a = : QtCore",                 // no folder
                             "a src/a : QtCore"}) {
        EXPECT_THROW(IncludeRules::parse(QString::fromUtf8(text)), std::runtime_error) << text;
    }
}

} // namespace
