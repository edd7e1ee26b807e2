#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/DatabaseSettings.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    QStringList settings; // KEY=VALUE lines of section CONFIG
    QByteArray iscUser, iscPassword;
    QString runPassword; // given for the run (the window's "Вход")
    QString user, password, role;
};

// Which account reaches a file: the embedded engine needs no password; on a server an
// older file's DB_PASSWORD comes first, then the run's password, then ISC_PASSWORD when
// ISC_USER names no other user.
TEST(DatabaseSettings, TheAccountComesFromTheFirstSourceThatHasIt)
{
    const Case cases[] = {
        {"embedded", {}, "ALICE", "secret", {}, "SYSDBA", {}, {}},
        {"older file", {"DB_SERVER=db/3051", "DB_USER=alice", "DB_PASSWORD=old"}, {}, "env", {}, "alice", "old", "KAMDOR"},
        {"run password", {"DB_SERVER=db", "DB_USER=ALICE"}, {}, "env", "typed", "ALICE", "typed", "KAMDOR"},
        {"environment", {"DB_SERVER=db2", "DB_USER=ALICE"}, {}, "env", {}, "ALICE", "env", "KAMDOR"},
        {"user from environment", {"DB_SERVER=db"}, "BOB", "env", {}, "BOB", "env", "KAMDOR"},
    };
    for (const Case &c : cases) {
        TempFolder dir;
        const QString path = dir.file(QString::fromLatin1(c.name) + ".ini");
        {
            IniFile ini(path);
            for (const QString &line : c.settings)
                ini.writeString("CONFIG", line.section(u'=', 0, 0), line.section(u'=', 1));
        }
        const ScopedEnvironment environment{{"ISC_USER", c.iscUser}, {"ISC_PASSWORD", c.iscPassword}};
        const IniFile ini(path);
        if (!c.runPassword.isEmpty())
            setRunPassword(databaseServer(ini), c.user, c.runPassword);
        const db::ConnectionParams params = databaseParams(ini, "/data/SMETA.FDB");
        EXPECT_EQ(params.user, c.user) << c.name;
        EXPECT_EQ(params.password, c.password) << c.name;
        EXPECT_EQ(params.role, c.role) << c.name;
        EXPECT_EQ(params.database, (databaseServer(ini).isEmpty() ? QString() : databaseServer(ini) + u':')
                                       + "/data/SMETA.FDB")
            << c.name;
    }
}

// ISC_PASSWORD of another user (the administrator's, say) is not taken for this one:
// with no password anywhere the attachment is refused before it is tried, in Russian.
TEST(DatabaseSettings, NoPasswordForTheServerAccountIsAnError)
{
    TempFolder dir;
    const QString path = dir.file("kamdor.ini");
    {
        IniFile ini(path);
        ini.writeString("CONFIG", "DB_SERVER", "nowhere");
        ini.writeString("CONFIG", "DB_USER", "CAROL");
    }
    const ScopedEnvironment environment{{"ISC_USER", "SYSDBA"}, {"ISC_PASSWORD", "admin"},
                                        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}};
    const IniFile ini(path);
    try {
        databaseParams(ini, "/data/SMETA.FDB");
        FAIL() << "no password, yet parameters";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.message().startsWith("Не задан пароль пользователя CAROL для сервера nowhere."))
            << e.message().toStdString();
    }
}

// SYSDBA with no password anywhere keeps the default the programs always had, so a
// server set up with it goes on working.
TEST(DatabaseSettings, TheAdministratorKeepsTheDefaultPassword)
{
    TempFolder dir;
    const QString path = dir.file("kamdor.ini");
    IniFile(path).writeString("CONFIG", "DB_SERVER", "elsewhere");
    const ScopedEnvironment environment{{"ISC_USER", {}}, {"ISC_PASSWORD", {}},
                                        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent"}};
    const db::ConnectionParams params = databaseParams(IniFile(path), "/data/SMETA.FDB");
    EXPECT_EQ(params.user, "SYSDBA");
    EXPECT_EQ(params.password, kDefaultAdminPassword);
}

} // namespace
