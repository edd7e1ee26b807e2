#include "ScopedEnvironment.h"
#include "SessionKeyring.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"
#include "common/db/PasswordKeyring.h"

#include <gtest/gtest.h>

// A password kept in the keyring is found again, also by the settings of a server
// account when nothing else gives one, and goes when deleted.
TEST(PasswordKeyring, KeepsAServerAccountsPasswordForTheSettings)
{
    SessionKeyring session;
    if (!session.failure().isEmpty())
        GTEST_SKIP() << session.failure().toStdString() << " (scripts/install-deps installs gnome-keyring)";
    ASSERT_TRUE(keyring::available());
    ASSERT_TRUE(keyring::writePassword("db/3051", "DORA", "кл'юч 1").ok);
    EXPECT_EQ(keyring::readPassword("db/3051", "dora"), QString("кл'юч 1")) << "user names ignore case";
    EXPECT_EQ(keyring::readPassword("db/3052", "DORA"), std::nullopt) << "another server, another entry";

    TempFolder dir;
    const QString path = dir.file("kamdor.ini");
    {
        IniFile ini(path);
        ini.writeString("CONFIG", "DB_SERVER", "db/3051");
        ini.writeString("CONFIG", "DB_USER", "Dora");
    }
    const ScopedEnvironment environment{{"ISC_USER", {}}, {"ISC_PASSWORD", {}}};
    EXPECT_EQ(databaseParams(IniFile(path), "/data/SMETA.FDB").password, "кл'юч 1");

    ASSERT_TRUE(keyring::deletePassword("db/3051", "DORA").ok);
    EXPECT_EQ(keyring::readPassword("db/3051", "DORA"), std::nullopt);
}
