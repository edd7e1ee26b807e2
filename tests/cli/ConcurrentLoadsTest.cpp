#include "CliProcess.h"
#include "FirebirdServer.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "common/IniFile.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"
#include "common/normbase/DemoNormBase.h"
#include "estimates/SampleSmeta.h"
#include "estimates/SmetaWorkbookWriter.h"
#include "store/WorkingFolder.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kConflict = QStringLiteral("Эти же данные сейчас изменяет другой пользователь.");

// A working folder with three estimates (7, 8, 9) and workbooks of different sizes, so
// that a stored estimate tells which load it came from. Through a server when given one.
struct SharedFolder
{
    TempFolder dir;
    QString work = dir.file("work");
    QString server;
    NormBaseContent base = DemoNormBase::make({100, 2, 100});

    explicit SharedFolder(const QString &serverAddress = {}) : server(serverAddress)
    {
        EXPECT_EQ(runCli({"init", work}).rc, 0);
        if (!server.isEmpty()) {
            IniFile ini(WorkingFolder::iniPath(work));
            ini.writeString("CONFIG", "DB_SERVER", server);
        }
        auto smeta = store();
        for (int kod : {7, 8, 9})
            smeta->execute("INSERT INTO SMETA (KOD, KOD_OBEKT, NAME) VALUES (?, 1, 'Смета')", {int32_t(kod)});
        smeta->commit();
    }
    std::unique_ptr<db::Connection> store()
    {
        const QString file = WorkingFolder::baseDir(work) + "/SMETA.FDB";
        if (server.isEmpty())
            return db::Connection::open({file});
        return db::Connection::open({server + u':' + file, FirebirdServer::kAdminUser, FirebirdServer::kAdminPassword});
    }
    QString workbook(int items)
    {
        const QString path = dir.file(QStringLiteral("book-%1.xlsx").arg(items));
        if (!QFile::exists(path))
            WriteSmetaWorkbook(path, "Смета", SampleSmeta(base, {items, 0, 0}), SmetaLayout::Plain);
        return path;
    }
    // The loads run at once, each its own kamdor-cli: {estimate, items} each.
    std::vector<ProcessRun> loadAtOnce(const std::vector<std::pair<int, int>> &loads)
    {
        std::vector<std::unique_ptr<QProcess>> running;
        for (const auto &[kod, items] : loads) {
            const QString book = workbook(items);
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(kamdorCliPath(), {"load", "--smeta", QString::number(kod), "--file", book, "--yes",
                                                    "--workdir", work});
        }
        std::vector<ProcessRun> runs;
        for (auto &p : running) {
            EXPECT_TRUE(p->waitForFinished(180000));
            runs.push_back({p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
                            QString::fromUtf8(p->readAllStandardError())});
        }
        return runs;
    }
    // How many items the estimate holds when they are one whole load (numbered 1..n once,
    // each with its resources and nothing else), -1 when they are not.
    int wholeLoad(int kod)
    {
        auto smeta = store();
        db::Cursor items = smeta->query("SELECT COUNT(*), COUNT(DISTINCT NUM), MIN(NUM), MAX(NUM) FROM LOAD_SMETA "
                                        "WHERE KOD_SMETA = ?",
                                        {int32_t(kod)});
        items.next();
        const int count = items.toInt(0);
        if (count == 0 || items.toInt(1) != count || items.toInt(2) != 1 || items.toInt(3) != count)
            return -1;
        db::Cursor status = smeta->query("SELECT STATUS FROM SMETA WHERE KOD = ?", {int32_t(kod)});
        status.next();
        return status.toInt(0) == 1 ? count : -1;
    }
};

void differentEstimatesAllSucceed(SharedFolder &f)
{
    const auto runs = f.loadAtOnce({{7, 300}, {8, 400}, {9, 500}});
    for (const ProcessRun &r : runs)
        EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(f.wholeLoad(7), 300);
    EXPECT_EQ(f.wholeLoad(8), 400);
    EXPECT_EQ(f.wholeLoad(9), 500);
}

void theSameEstimateGivesOneWholeLoadAndConflicts(SharedFolder &f)
{
    // Another user's load holds the estimate: the load is refused at once with the
    // Russian message above the server's text, and nothing of it is stored.
    {
        const int before = f.wholeLoad(7);
        auto other = f.store();
        other->query("SELECT KOD FROM SMETA WHERE KOD = 7 WITH LOCK").next();
        const ProcessRun blocked = f.loadAtOnce({{7, 300}}).front();
        EXPECT_EQ(blocked.rc, 1);
        EXPECT_TRUE(blocked.err.contains(kConflict)) << blocked.err.toStdString();
        EXPECT_TRUE(blocked.err.contains("lock conflict") || blocked.err.contains("deadlock"))
            << blocked.err.toStdString();
        EXPECT_EQ(f.wholeLoad(7), before);
    }

    // Three users load the same estimate at once: each load either wins whole or is told
    // the conflict; the estimate is one of the loads, never a mixture.
    const auto runs = f.loadAtOnce({{7, 600}, {7, 700}, {7, 800}});
    int won = 0;
    for (const ProcessRun &r : runs) {
        if (r.rc == 0)
            ++won;
        else
            EXPECT_TRUE(r.rc == 1 && r.err.contains(kConflict)) << r.rc << ' ' << r.err.toStdString();
    }
    EXPECT_GE(won, 1);
    const int stored = f.wholeLoad(7);
    EXPECT_TRUE(stored == 600 || stored == 700 || stored == 800) << stored;
}

} // namespace

TEST(ConcurrentLoads, EmbeddedProcessesOnDifferentEstimatesAllSucceed)
{
    SharedFolder f;
    differentEstimatesAllSucceed(f);
}

TEST(ConcurrentLoads, EmbeddedProcessesOnTheSameEstimateGiveOneWholeLoadAndTheConflictMessage)
{
    SharedFolder f;
    theSameEstimateGivesOneWholeLoadAndConflicts(f);
}

TEST(ConcurrentLoads, ThroughARealServerBothCasesHoldAsWell)
{
    FirebirdServer server;
    ASSERT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    const ScopedEnvironment account{{"ISC_USER", FirebirdServer::kAdminUser},
                                    {"ISC_PASSWORD", FirebirdServer::kAdminPassword}};
    SharedFolder f(server.address());
    differentEstimatesAllSucceed(f);
    theSameEstimateGivesOneWholeLoadAndConflicts(f);
}
