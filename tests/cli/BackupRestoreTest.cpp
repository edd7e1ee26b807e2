/*
 * Checks the CLI `backup` and `restore` verbs, comparing databases by what their tables hold
 * rather than by their bytes. `tablesOf` turns each table into a row count plus a SHA-256 digest
 * of its sorted rows, and `holdingsOf` applies it to every database file of a working folder. The
 * suite builds one demo folder in `SetUpTestSuite`, shared by every test as the source of backups.
 * Each test makes its own target folders. The tests cover a full round trip, a backup taken while
 * another process writes, refusals (file open, damaged or foreign copy), keeping the newest
 * copies, a server setup, and Ctrl+C during a backup.
 */
#include "CliProcess.h"
#include "FirebirdServer.h"
#include "TempFolder.h"
#include "common/db/Connection.h"
#include "common/IniFile.h"
#include "common/db/Statement.h"
#include "store/WorkingFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Every user table of a database: its row count and a digest of its rows in a fixed
// order. `from` is replaced by `to` in every value (a register naming the old folder).
QMap<QString, QPair<int, QByteArray>> tablesOf(const QString &file, const QString &from = {}, const QString &to = {})
{
    QMap<QString, QPair<int, QByteArray>> tables;
    auto c = db::Connection::open({file});
    // Each table is read whole with `SELECT *`; cells are compared as strings, one tab-joined line
    // per row.
    for (const QString &table : c->userTables()) {
        QStringList lines;
        db::Cursor rows = c->query("SELECT * FROM " + table);
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.columnCount(); ++i)
                cells << (from.isEmpty() ? rows.toString(i) : rows.toString(i).replace(from, to));
            lines << cells.join(u'\t');
        }
        // Sorting makes the digest ignore row order, while duplicate rows still count.
        lines.sort();
        tables.insert(table, {int(lines.size()),
                              QCryptographicHash::hash(lines.join(u'\n').toUtf8(), QCryptographicHash::Sha256)});
    }
    return tables;
}

// The database files of a working folder, by their path below it.
QStringList databasesOf(const QString &work)
{
    QStringList files;
    // Paths are relative and sorted, e.g. "BASE/SMETA.FDB", so two folders can be compared entry
    // by entry.
    for (QDirIterator it(work, {"*.FDB"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(work).relativeFilePath(it.next());
    files.sort();
    return files;
}

// What every database of a working folder holds (attaching rewrites a file's header,
// so the bytes would differ for files nobody changed).
QMap<QString, QMap<QString, QPair<int, QByteArray>>> holdingsOf(const QString &work)
{
    QMap<QString, QMap<QString, QPair<int, QByteArray>>> files;
    for (const QString &file : databasesOf(work))
        files.insert(file, tablesOf(work + '/' + file));
    return files;
}

// The demo folder (a project sent to acts, two months opened), made once for the suite.
class CliBackup : public ::testing::Test
{
protected:
    // The demo is built once because `init --demo` is costly. A failed ASSERT here only leaves
    // this function, so the tests would then run against a missing demo.
    static void SetUpTestSuite()
    {
        s_dir = new TempFolder;
        const ProcessRun init = runCli({"init", demo(), "--demo"});
        ASSERT_EQ(init.rc, 0) << init.all().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }
    static QString demo() { return s_dir->file("demo"); }

    // A backup of the demo into a folder of this test.
    QString backupInto(const QString &name)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        const QString to = dir.file(name);
        const ProcessRun run = runCliIn(demo(), {"backup", "--to", to});
        // The verb prints the folder it wrote, which must be the `--to` path.
        EXPECT_EQ(run.rc, 0) << run.all().toStdString();
        EXPECT_EQ(run.out.trimmed(), to);
        return to;
    }

    // A folder made by a plain `init`, holding the empty stores a restore replaces.
    QString freshFolder(const QString &name)
    {
        const QString work = dir.file(name);
        EXPECT_EQ(runCli({"init", work}).rc, 0);
        return work;
    }

    TempFolder dir;
    static TempFolder *s_dir;
};

TempFolder *CliBackup::s_dir = nullptr;

TEST_F(CliBackup, RestoredIntoANewFolderEveryTableOfEveryFileIsEqual)
{
    const QString copy = backupInto("copy");
    // Each backup is named after its database plus ".fbk", e.g. "BASE/SMETA.FDB.fbk"; `chopped(4)`
    // turns it back into "BASE/SMETA.FDB".
    const QStringList inCopy = [&] {
        QStringList names;
        for (QDirIterator it(copy, {"*.fbk"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            names << QDir(copy).relativeFilePath(it.next()).chopped(4);
        names.sort();
        return names;
    }();
    QStringList expected = databasesOf(demo());
    expected.removeAll("BASE/WORK.FDB"); // the acts template is shipped, not data
    EXPECT_EQ(inCopy, expected);

    const QString work = freshFolder("restored");
    const ProcessRun run = runCliIn(work, {"restore", "--from", copy, "--yes"});
    ASSERT_EQ(run.rc, 0) << run.all().toStdString();

    for (const QString &file : expected) {
        SCOPED_TRACE(file.toStdString());
        // Paths in the demo's values are rewritten to the restored folder, since the restore
        // points the register at its own files.
        const auto before = tablesOf(demo() + '/' + file, demo(), work);
        // Guards against passing by comparing two empty maps.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_EQ(tablesOf(work + '/' + file), before);
    }
    // The empty stores the restore replaced are kept beside the restored ones.
    EXPECT_EQ(QDir(work + "/BASE").entryList({"SMETA_*.FDB", "SPUSER_*.FDB", "SPRAV_*.FDB"}).size(), 3);
    // The register names the acts file restored here.
    const ProcessRun acts = runCliIn(work, {"acts-list"});
    EXPECT_TRUE(acts.out.contains(work + "/DATA/")) << acts.all().toStdString();
    EXPECT_FALSE(acts.out.contains(demo())) << acts.all().toStdString();
}

TEST_F(CliBackup, ABackupTakenWhileAnotherProcessWritesIsConsistent)
{
    const QString spravFile = demo() + "/BASE/SPRAV.FDB";
    db::Connection::setForcedWrites({spravFile}, false); // a commit need not wait for the disk here
    {
        auto c = db::Connection::open({spravFile});
        // A table of its own in SPRAV, so the writer touches no demo data.
        c->execute("CREATE TABLE PAIRS (N INTEGER, SIDE INTEGER)");
        c->commit();
    }
    // Each statement writes both rows of a pair in its own transaction.
    QByteArray statements;
    // Each of the 3000 lines is one statement that inserts rows N,1 and N,2 together.
    for (int n = 1; n <= 3000; ++n)
        statements += QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO PAIRS VALUES (%1, 1); "
                                     "INSERT INTO PAIRS VALUES (%1, 2); END\n")
                          .arg(n)
                          .toUtf8();
    QFile input(dir.file("statements.sql"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write(statements);
    input.close();
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.setStandardInputFile(input.fileName());
    writer.setStandardOutputFile(QProcess::nullDevice());
    // The `sql` verb reads the statements from standard input and runs them against SPRAV while
    // the backup works.
    writer.start(kamdorCliPath(), {"sql", "--db", "SPRAV", "--workdir", demo()});
    ASSERT_TRUE(writer.waitForStarted());
    const auto pairsIn = [](const QString &file) {
        auto c = db::Connection::open({file});
        db::Cursor rows = c->query("SELECT COUNT(*), COUNT(DISTINCT N) FROM PAIRS");
        rows.next();
        return std::pair{rows.toInt(0), rows.toInt(1)};
    };
    // The backup starts once at least 200 rows (100 pairs) are in, or earlier if the writer has
    // already stopped.
    while (pairsIn(spravFile).first < 200 && writer.state() == QProcess::Running)
        QThread::msleep(20);

    const QString copy = backupInto("copy");
    // The writer is allowed up to 120 s to finish.
    ASSERT_TRUE(writer.waitForFinished(120000));

    const QString work = freshFolder("restored");
    const ProcessRun run = runCliIn(work, {"restore", "--from", copy, "--yes"});
    ASSERT_EQ(run.rc, 0) << run.all().toStdString();
    const auto [rows, pairs] = pairsIn(work + "/BASE/SPRAV.FDB");
    EXPECT_GE(rows, 400);
    // Every N must have both rows: 450 rows with 225 distinct N passes, while a half-copied pair
    // would give 451 rows with 226 N, and 451 is not 452.
    EXPECT_EQ(rows, 2 * pairs) << "a pair was copied half";
}

TEST_F(CliBackup, RestoreIsRefusedWhileAFileIsOpenNamingWhoHasIt)
{
    const QString copy = backupInto("copy");
    const auto before = holdingsOf(demo());
    {
        // This connection keeps SPUSER.FDB open for the whole restore attempt.
        auto open = db::Connection::open({demo() + "/BASE/SPUSER.FDB"});
        const ProcessRun run = runCliIn(demo(), {"restore", "--from", copy, "--yes"});
        EXPECT_EQ(run.rc, 1);
        EXPECT_TRUE(run.err.contains("SPUSER.FDB\" открыт")) << run.err.toStdString();
        // The message names the holder by program name and process id, here this test process.
        EXPECT_TRUE(run.err.contains("test_cli, процесс " + QString::number(QCoreApplication::applicationPid())))
            << run.err.toStdString();
    }
    // The refusal must come before anything is replaced.
    EXPECT_EQ(holdingsOf(demo()), before);
}

TEST_F(CliBackup, ADamagedOrForeignBackupIsRefusedAndNothingIsReplaced)
{
    // Rewrites one file's size and SHA-256 in backup.json to match the damaged file, so the
    // restore has to find the damage some other way than by the description.
    const auto rewriteDescription = [](const QString &copy, const QString &backup) {
        QFile f(copy + "/backup.json");
        f.open(QIODevice::ReadOnly);
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        QJsonArray files = root["files"].toArray();
        // Iterating the array by reference gives assignable elements, so `v = o` writes the
        // changed entry back into `files`.
        for (auto &&v : files) {
            QJsonObject o = v.toObject();
            if (o["backup"].toString() == backup) {
                QFile data(copy + '/' + backup);
                data.open(QIODevice::ReadOnly);
                o["size"] = double(data.size());
                o["sha256"] = QString::fromLatin1(QCryptographicHash::hash(data.readAll(), QCryptographicHash::Sha256).toHex());
                v = o;
            }
        }
        root["files"] = files;
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(root).toJson());
    };
    const auto truncate = [](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        // Cutting the file to half its size damages the backup itself.
        f.resize(f.size() / 2);
    };
    const QString spravBackup = "BASE/SPRAV.FDB.fbk";
    // The cases are: truncated with a stale description, truncated with a matching one, SPUSER's
    // backup under SPRAV's name with a matching description, and no description at all. Each is
    // expected to fail with its own message.
    const struct
    {
        const char *name;
        std::function<void(const QString &copy)> damage;
        const char *message;
    } cases[] = {
        {"truncated", [&](const QString &copy) { truncate(copy + '/' + spravBackup); }, "повреждена"},
        {"truncated with its description rewritten",
         [&](const QString &copy) {
             truncate(copy + '/' + spravBackup);
             rewriteDescription(copy, spravBackup);
         },
         "восстановить ее нельзя"},
        {"another database's backup",
         [&](const QString &copy) {
             QFile::remove(copy + '/' + spravBackup);
             QFile::copy(copy + "/BASE/SPUSER.FDB.fbk", copy + '/' + spravBackup);
             rewriteDescription(copy, spravBackup);
         },
         "не является файлом Kamdor"},
        {"no description", [](const QString &copy) { QFile::remove(copy + "/backup.json"); }, "нет резервной копии"},
    };
    const QString work = freshFolder("work");
    const auto before = holdingsOf(work);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own fresh backup, named after the case.
        const QString copy = backupInto(c.name);
        c.damage(copy);
        const ProcessRun run = runCliIn(work, {"restore", "--from", copy, "--yes"});
        EXPECT_EQ(run.rc, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        // All cases share one target folder, which must stay unchanged after every refusal.
        EXPECT_EQ(holdingsOf(work), before);
        // No `*.restore` files may be left in BASE.
        EXPECT_TRUE(QDir(work + "/BASE").entryList({"*.restore"}).isEmpty());
    }
}

TEST_F(CliBackup, SavesKeepsTheNewestCopiesTheSettingAsks)
{
    const QString work = freshFolder("work");
    QFile ini(work + "/kamdor.ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // Appended to the folder's ini file so that only the two newest copies are kept.
    ini.write("SAVES_KEEP=2\n");
    ini.close();
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        const ProcessRun run = runCliIn(work, {"backup"});
        ASSERT_EQ(run.rc, 0) << run.all().toStdString();
        made << QFileInfo(run.out.trimmed()).fileName();
    }
    // The folder names sort in the order the copies were made, so the first one is gone and
    // `made.mid(1)` remains.
    EXPECT_EQ(QDir(work + "/SAVES").entryList(QDir::Dirs | QDir::NoDotAndDotDot), made.mid(1));
}

// Through a server the backup comes back to the client, into the working folder's SAVES.
TEST_F(CliBackup, ThroughAServerTheCopyReachesTheClientAndRestoresThere)
{
    FirebirdServer server;
    ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    // Setting DB_SERVER makes the CLI reach its databases through the started server.
    const auto throughServer = [&](const QString &work) {
        IniFile ini(WorkingFolder::iniPath(work));
        ini.writeString("CONFIG", "DB_SERVER", server.address());
    };
    const QString work = freshFolder("work");
    throughServer(work);
    ASSERT_EQ(runCliIn(work, {"create-stroyka", "Через сервер"}).rc, 0);
    const ProcessRun backup = runCliIn(work, {"backup"});
    ASSERT_EQ(backup.rc, 0) << backup.all().toStdString();
    // The copy is written back into the client's SAVES folder and its path printed.
    EXPECT_TRUE(backup.out.startsWith(work + "/SAVES/")) << backup.out.toStdString();

    const QString restored = freshFolder("restored");
    throughServer(restored);
    // The restoring folder also goes through the server.
    const ProcessRun run = runCliIn(restored, {"restore", "--from", backup.out.trimmed(), "--yes"});
    ASSERT_EQ(run.rc, 0) << run.all().toStdString();
    EXPECT_TRUE(runCliIn(restored, {"tree"}).out.contains("Через сервер"));
}

// Ctrl+C in the middle of a backup leaves no copy, whole or half.
TEST_F(CliBackup, AnInterruptedBackupLeavesNoCopy)
{
    const QString work = freshFolder("work");
    {
        auto c = db::Connection::open({work + "/BASE/SMETA.FDB"});
        // 300000 extra rows make the backup of SMETA long enough to be interrupted.
        c->execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300000) DO BEGIN "
                   "INSERT INTO STROYKA (KOD, NAME) VALUES (:I + 10, 'Стройка для объема резервной копии'); "
                   "I = I + 1; END END");
        c->commit();
    }
    QProcess backup;
    // Without `--to` the copy would go into the folder's SAVES, which must stay empty.
    backup.start(kamdorCliPath(), {"backup", "--workdir", work});
    ASSERT_TRUE(backup.waitForStarted());
    // Stopped as soon as it reports the first file.
    while (!backup.readAllStandardError().contains("SMETA") && backup.state() == QProcess::Running)
        backup.waitForReadyRead(50);
    ::kill(pid_t(backup.processId()), SIGINT);
    // SIGINT is sent through POSIX `kill`, as Ctrl+C would send it.
    ASSERT_TRUE(backup.waitForFinished(30000));
    // 130 is 128 plus the SIGINT signal number 2, the usual exit code for an interrupted process.
    EXPECT_EQ(backup.exitCode(), 130) << backup.readAllStandardError().toStdString();
    // Neither a whole nor a partial copy may remain in SAVES.
    EXPECT_TRUE(QDir(work + "/SAVES").isEmpty()) << QDir(work + "/SAVES").entryList().join(' ').toStdString();
}

} // namespace
