#include "TempFolder.h"
#include "common/db/AttachmentRegistry.h"
#include "common/db/Connection.h"
#include "common/db/Statement.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace db;

namespace {

int attachmentsSeenBy(Connection &c)
{
    c.commit(); // a fresh snapshot of the monitoring tables
    Cursor r = c.query("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    r.next();
    return r.toInt(0);
}

// Runs step in a thread of its own and fails when it does not end in time. A
// hung client cannot be stopped, so the test program ends at once then.
void endsWithin(std::chrono::seconds limit, const std::function<void()> &step)
{
    auto finished = std::make_shared<std::promise<void>>();
    std::future<void> done = finished->get_future();
    std::thread([finished, step] {
        step();
        finished->set_value();
    }).detach();
    if (done.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "the database client did not return in " << limit.count() << " s";
        std::_Exit(1);
    }
    done.get();
}

} // namespace

TEST(AttachmentRegistry, ClosesEveryOpenConnectionOnceAndLeavesTheirDestructorsNothingToDo)
{
    TempFolder dir;
    {
        auto c = Connection::create({dir.file("R.FDB")});
        c->execute("CREATE TABLE T (KOD INTEGER NOT NULL PRIMARY KEY)");
        c->commit();
    }
    auto first = Connection::open({dir.file("R.FDB")});
    auto second = Connection::open({dir.file("R.FDB")});
    second->execute("INSERT INTO T VALUES (1)"); // left uncommitted

    AttachmentRegistry::closeAll();
    AttachmentRegistry::closeAll(); // nothing left: a second closing detaches nothing twice

    auto observer = Connection::open({dir.file("R.FDB")});
    EXPECT_EQ(attachmentsSeenBy(*observer), 0);
    Cursor rows = observer->query("SELECT COUNT(*) FROM T");
    rows.next();
    EXPECT_EQ(rows.toInt(0), 0) << "the uncommitted row was rolled back";

    // The closed connections are still objects; destroying them touches the client no more.
    first.reset();
    second.reset();
    EXPECT_EQ(attachmentsSeenBy(*observer), 0);
}

// A signal that interrupted an earlier system call leaves errno at EINTR; the
// 3.0 engine then looped for ever opening its shared files on attach or detach.
TEST(AttachmentRegistry, AttachAndDetachEndAfterAnInterruptedSystemCall)
{
    TempFolder dir;
    Connection::create({dir.file("E.FDB")}).reset();
    endsWithin(std::chrono::seconds(20), [&] {
        errno = EINTR;
        auto c = Connection::open({dir.file("E.FDB")});
        errno = EINTR;
        c.reset();
    });
}
