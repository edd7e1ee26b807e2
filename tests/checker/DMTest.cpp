/*
 * Tests TfmDM's two connections against an empty temporary folder. One is the estimate store at
 * BASE/SMETA.FDB, which may be absent; the other is the norm base, whose failure is reported. The
 * ini path is taken in that folder, and the test never writes it. ScriptedInteraction records each
 * message box and status line.
 */
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "checker/GlobalRec.h"
#include "checker/DM.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace verdix {

TEST(VerdixDM, EstimateStoreIsOptional)
{
    TempFolder folder;
    const IniFile ini(GlobalRec::iniPath(folder.path()));
    ScriptedInteraction ui;
    verdix::TfmDM dm;
    // No store: said in the status line only.
    EXPECT_FALSE(dm.ConnectIB(ini, folder.path(), ui));
    EXPECT_FALSE(dm.smetaConnected());
    EXPECT_TRUE(ui.messages.empty());
    // Exactly one status line, and no box, for a store that is absent.
    ASSERT_EQ(ui.statuses.size(), 1);
    EXPECT_TRUE(ui.statuses[0].contains(QStringLiteral("не найдена; проверка смет работает без неё")));

    // A store that is there but does not open is told, in Russian first.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("BASE")));
    QFile damaged(folder.file(QStringLiteral("BASE/SMETA.FDB")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file with the expected name that is no database.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    EXPECT_FALSE(dm.ConnectIB(ini, folder.path(), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The damaged store is reported as an error box, while the absent one only reached the status
    // line.
    EXPECT_EQ(ui.messages[0].icon, UserInteraction::Icon::Error);
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Ошибка соединения: база смет ")))
        << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("не подключена; проверка смет работает без неё.\n\n")));

    // The damaged file is replaced by a database made with db::Connection, which ConnectIB then
    // opens.
    ASSERT_TRUE(QFile::remove(damaged.fileName()));
    db::Connection::create({folder.file(QStringLiteral("BASE/SMETA.FDB"))});
    EXPECT_TRUE(dm.ConnectIB(ini, folder.path(), ui));
    EXPECT_TRUE(dm.smetaConnected());
    dm.DisConnect();
    EXPECT_FALSE(dm.smetaConnected());
    // The successful connect and disconnect add no box to the one from the damaged store.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(VerdixDM, NormBaseFailureIsToldAndUnitsReadAsUnknown)
{
    TempFolder folder;
    const IniFile ini(GlobalRec::iniPath(folder.path()));
    ScriptedInteraction ui;
    verdix::TfmDM dm;
    // With no norm base set up in the folder, ConnectDB fails with one message.
    EXPECT_FALSE(dm.ConnectDB(ini, folder.path(), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("Нормативная база не подключена")));
    // Without a norm base, GetGaugeName answers "-" for a unit code rather than failing.
    EXPECT_EQ(dm.GetGaugeName(QStringLiteral("001")), QStringLiteral("-"));
}

} // namespace verdix
