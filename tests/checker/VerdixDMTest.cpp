/*
 * Tests TfmDM from checker/VerdixDM.h against an empty temporary folder. Without a store file,
 * ConnectIB fails with one connection-error box whose text says the checks still work. With a
 * store made by db::Connection it connects, and DisConnect drops the connection. ConnectDB without
 * a norm base fails and leaves unit names as "-".
 */
#include "ScriptedInteraction.h"
#include "TempFolder.h"
#include "checker/GlobalRec.h"
#include "checker/VerdixDM.h"
#include "common/IniFile.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(VerdixDM, EstimateStoreIsOptional)
{
    TempFolder folder;
    const IniFile ini(GlobalRec::iniPath(folder.path()));
    ScriptedInteraction ui;
    verdix::TfmDM dm;
    EXPECT_FALSE(dm.ConnectIB(ini, folder.path(), ui));
    EXPECT_FALSE(dm.smetaConnected());
    ASSERT_EQ(ui.messages.size(), 1u);
    // The box text begins with the connection-error line followed by a line break.
    EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("Ошибка соединения\n")));
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("проверка смет работает без неё")));

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("BASE")));
    // The store is made at BASE/SMETA.FDB, the path ConnectIB opens in this folder.
    db::Connection::create({folder.file(QStringLiteral("BASE/SMETA.FDB"))});
    EXPECT_TRUE(dm.ConnectIB(ini, folder.path(), ui));
    EXPECT_TRUE(dm.smetaConnected());
    dm.DisConnect();
    EXPECT_FALSE(dm.smetaConnected());
    // The only box is still the one from the failed attempt.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(VerdixDM, NormBaseFailureIsToldAndUnitsReadAsUnknown)
{
    TempFolder folder;
    const IniFile ini(GlobalRec::iniPath(folder.path()));
    ScriptedInteraction ui;
    verdix::TfmDM dm;
    EXPECT_FALSE(dm.ConnectDB(ini, folder.path(), ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains(QStringLiteral("Нормативная база не подключена")));
    EXPECT_EQ(dm.GetGaugeName(QStringLiteral("001")), QStringLiteral("-"));
}
