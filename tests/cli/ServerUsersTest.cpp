/*
 * Tests that server-user manages accounts on a Firebird server and that the CLI works under them.
 * The fixture starts a test server, initialises a folder with a generated norm base, and creates
 * and sends one project to acts before DB_SERVER is set. runAs writes the user name into
 * kamdor.ini as DB_USER and passes the password only through ISC_PASSWORD, leaving ISC_USER
 * without a value. runAsAdmin puts the administrator's account in both variables. count and admin
 * open files directly with administrator rights to check what the verbs did.
 */
#include "CliProcess.h"
#include "FirebirdServer.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "common/normbase/NormBaseSettings.h"
#include "common/normbase/NormBaseWriter.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "store/WorkingFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The password holds a quote and a space, so the user verbs and the login must carry it as it is.
const QByteArray kAlicePassword = "al'ice 1";

// A working folder on the test's own server: one project sent to acts before any user
// existed, and the administrator's account in ISC_USER and ISC_PASSWORD while the test
// acts as the administrator.
class ServerUsers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A server that failed to start fails every test here before anything else runs.
        ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
        ASSERT_EQ(runCli({"init", work}).rc, 0);
        NormBaseWriter::write(work + "/BaseNorm", base);
        IniFile ini(WorkingFolder::iniPath(work));
        ini.writeString("CONFIG", NormBaseSettings::DirKey, "BaseNorm");
        ini.sync();
        // This project is created and sent before DB_SERVER is set and before any user exists. The
        // first test uses it to show that a user added later can still open its acts file.
        const QString old = runCliIn(work, {"create-stroyka", "Склад"}).out.trimmed();
        ASSERT_EQ(runCliIn(work, {"send-to-acts", "--stroyka", old, "--yes"}).rc, 0);
        ini.writeString("CONFIG", "DB_SERVER", server.address());
        ini.sync();
    }

    // Runs the CLI as the working folder's DB_USER with the password given.
    ProcessRun runAs(const QByteArray &user, const QByteArray &password, const QStringList &args)
    {
        {
            // The IniFile is scoped so that it is gone before the CLI runs and reads DB_USER.
            IniFile ini(WorkingFolder::iniPath(work));
            ini.writeString("CONFIG", "DB_USER", QString::fromUtf8(user));
        }
        // ISC_USER is left without a value, so the user name can come only from DB_USER, while the
        // password comes only from the environment.
        const ScopedEnvironment account{{"ISC_USER", {}}, {"ISC_PASSWORD", password}};
        return runCliIn(work, args);
    }
    ProcessRun runAsAdmin(const QStringList &args)
    {
        const ScopedEnvironment account{{"ISC_USER", FirebirdServer::kAdminUser},
                                        {"ISC_PASSWORD", FirebirdServer::kAdminPassword}};
        return runCliIn(work, args);
    }
    std::unique_ptr<db::Connection> admin(const QString &file) { return db::Connection::open(server.admin(file)); }
    QString store(const char *name) { return WorkingFolder::baseDir(work) + u'/' + QLatin1String(name); }
    // Reads the first column of the first row; every query passed here returns exactly one row.
    int count(const QString &file, const QString &sql)
    {
        auto connection = admin(file);
        db::Cursor c = connection->query(sql);
        c.next();
        return c.toInt(0);
    }
    QList<QJsonObject> actsList(const QByteArray &user, const QByteArray &password)
    {
        QList<QJsonObject> rows;
        // Each line of acts-list --json is one project as a JSON object; empty lines are skipped.
        for (const QString &line : runAs(user, password, {"acts-list", "--json"}).out.split(u'\n', Qt::SkipEmptyParts))
            rows << QJsonDocument::fromJson(line.toUtf8()).object();
        return rows;
    }

    FirebirdServer server;
    TempFolder dir;
    QString work = dir.file("work");
    NormBaseContent base = DemoNormBase::make({100, 2, 100});
};

// A user the administrator added does the whole road of an estimate through the server
// under the account of its own, and the password is never written to kamdor.ini.
TEST_F(ServerUsers, AnAddedUserDoesAllTheWorkUnderItsOwnName)
{
    const ProcessRun added = runAsAdmin({"server-user", "add", "alice", "--password", QString::fromUtf8(kAlicePassword)});
    ASSERT_EQ(added.rc, 0) << added.all().toStdString();
    const QList<QJsonObject> before = actsList("ALICE", kAlicePassword);
    ASSERT_EQ(before.size(), 1);
    // The output of add names the acts file of the project sent before the user existed.
    EXPECT_TRUE(added.out.contains(before[0]["BASE_FILE"].toString())) << added.out.toStdString();

    // Runs a verb as ALICE, expects exit code 0, and returns the trimmed output; for the create
    // verbs that output is the new key.
    const auto as = [&](const QStringList &args) {
        const ProcessRun run = runAs("ALICE", kAlicePassword, args);
        EXPECT_EQ(run.rc, 0) << args.join(u' ').toStdString() << ": " << run.all().toStdString();
        return run.out.trimmed();
    };
    // The project sent before the user existed opens too.
    as({"months", "--akt-stroyka", QString::number(before[0]["KOD"].toInt())});

    const QString stroyka = as({"create-stroyka", "Школа"});
    const QString obekt = as({"create-obekt", "Корпус", stroyka});
    const QString smeta = as({"create-smeta", "Фундаменты", obekt});
    const QString book = dir.file("smeta.xlsx");
    WriteSmetaWorkbook(book, "Смета", SampleSmeta(base, {6, 0, 0}), SmetaLayout::Plain);
    as({"load", "--smeta", smeta, "--file", book, "--yes"});
    as({"process", "--smeta", smeta});
    as({"send-to-acts", "--stroyka", stroyka, "--yes"});
    const QList<QJsonObject> after = actsList("ALICE", kAlicePassword);
    // The project ALICE sent is the second row, after the one sent in SetUp.
    ASSERT_EQ(after.size(), 2);
    const QString project = QString::number(after[1]["KOD"].toInt());
    as({"open-month", "--akt-stroyka", project, "--year", "2026", "--month", "март", "--yes"});
    const QString acts = after[1]["BASE_FILE"].toString();
    // The act key is read straight from the acts file with administrator rights, as the lowest key
    // in it.
    const QString akt = QString::number(count(acts, "SELECT MIN(KOD) FROM AKT"));
    as({"set-percent", "--akt-stroyka", project, "--akt", akt, "--percent", "50"});
    as({"count-act", "--akt-stroyka", project, "--akt", akt});
    const QString f3 = as({"report", "f3", "--akt-stroyka", project, "--akt", akt});
    EXPECT_GT(QFileInfo(f3).size(), 0) << f3.toStdString();
    // count-act must have written accumulated totals into ITOG_NAKOP of the acts file.
    EXPECT_GT(count(acts, "SELECT COUNT(*) FROM ITOG_NAKOP"), 0);

    // DB_USER still holds ALICE from the last runAs, so only the password is supplied. The
    // monitoring query reports the user and role of this very connection.
    const ProcessRun who = [&] {
        const ScopedEnvironment account{{"ISC_USER", {}}, {"ISC_PASSWORD", kAlicePassword}};
        return runCliIn(work, {"sql"}, "SELECT TRIM(MON$USER), TRIM(MON$ROLE) FROM MON$ATTACHMENTS "
                                       "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION\n");
    }();
    EXPECT_EQ(who.out, "ALICE\tKAMDOR\n--\n") << who.all().toStdString();

    QFile ini(WorkingFolder::iniPath(work));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    // The settings file may hold neither a password key nor the password itself.
    EXPECT_FALSE(settings.contains("DB_PASSWORD"));
    EXPECT_FALSE(settings.contains(kAlicePassword));
}

// A wrong password, a user the server does not know and a user without the role are
// refused with a message that says which, and nothing is written; removing a user takes
// the role back on every file.
TEST_F(ServerUsers, RefusedAccountsWriteNothingAndRemovingTakesTheRightsAway)
{
    ASSERT_EQ(runAsAdmin({"server-user", "add", "ALICE", "--password", QString::fromUtf8(kAlicePassword)}).rc, 0);
    {
        auto smeta = admin(store("SMETA.FDB"));
        // BOB exists on the server but gets no role, unlike ALICE, whom server-user add set up.
        smeta->execute("CREATE USER BOB PASSWORD 'bob'");
        smeta->commit();
    }
    const QString stroykaCount = "SELECT COUNT(*) FROM STROYKA";
    // Counting projects before and after the refused calls proves they wrote nothing.
    const int stroykas = count(store("SMETA.FDB"), stroykaCount);
    const struct
    {
        QByteArray user, password;
        QString message;
    } refused[] = {
        {"ALICE", "wrong", "Сервер не принял вход пользователя ALICE: неверный пароль или такого пользователя"},
        {"CAROL", "carol", "Сервер не принял вход пользователя CAROL: неверный пароль или такого пользователя"},
        {"BOB", "bob", "У пользователя BOB нет роли KAMDOR в базе данных " + store("SMETA.FDB")},
    };
    // A wrong password and an unknown user get the same login message. A known user without the
    // KAMDOR role is told which file refused them.
    for (const auto &c : refused) {
        const ProcessRun run = runAs(c.user, c.password, {"create-stroyka", "Чужая"});
        EXPECT_EQ(run.rc, 1) << c.user.constData();
        EXPECT_TRUE(run.err.contains(c.message)) << run.all().toStdString();
    }
    EXPECT_EQ(count(store("SMETA.FDB"), stroykaCount), stroykas);

    const QString acts = actsList("ALICE", kAlicePassword).value(0)["BASE_FILE"].toString();
    const QString aliceRights = "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'ALICE'";
    // One privilege row for ALICE on the acts file shows the grant was there before the removal.
    ASSERT_EQ(count(acts, aliceRights), 1);
    const ProcessRun removed = runAsAdmin({"server-user", "remove", "alice"});
    ASSERT_EQ(removed.rc, 0) << removed.all().toStdString();
    // After remove, ALICE holds no privilege row in any of the three store files or in the acts
    // file.
    for (const QString &file : {store("SMETA.FDB"), store("SPRAV.FDB"), store("WORK.FDB"), acts})
        EXPECT_EQ(count(file, aliceRights), 0) << file.toStdString();
    // Even the tree verb is refused for ALICE once the user is removed.
    EXPECT_EQ(runAs("ALICE", kAlicePassword, {"tree"}).rc, 1);
}

// The administrator's account comes only from ISC_USER and ISC_PASSWORD.
TEST_F(ServerUsers, AddingNeedsTheAdministratorsAccount)
{
    // Both variables are cleared, so the verb has no administrator account; it refuses with exit
    // code 1 and names the two variables.
    const ScopedEnvironment none{{"ISC_USER", {}}, {"ISC_PASSWORD", {}}};
    const ProcessRun run = runCliIn(work, {"server-user", "add", "ALICE", "--password", "x"});
    EXPECT_EQ(run.rc, 1);
    EXPECT_TRUE(run.err.contains("ISC_USER и ISC_PASSWORD")) << run.err.toStdString();
}

} // namespace
