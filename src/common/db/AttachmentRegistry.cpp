#include "common/db/AttachmentRegistry.h"

#include "common/ProcessSignals.h"
#include "common/db/Connection.h"
#include "common/db/FbApi.h"
#include "common/db/IdleReading.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Firebird;

namespace db::AttachmentRegistry {

namespace {

struct State
{
    std::mutex mutex;
    std::vector<Connection *> open;
    std::once_flag atExitRegistered;
};

// Never destroyed: the watcher thread and the exit handlers may use it while
// static objects are being destroyed.
State &state()
{
    static State *s = new State;
    return *s;
}

enum class Owner { Gone, MayStillCall };

// The client releases an interface once its rollback or detach succeeds. When
// the owner may still call it from another thread, an extra reference keeps it
// alive, so that the call fails with an error instead of touching freed
// memory; only a process that ends at once may keep such references, since
// the client's own shutdown at exit waits for every interface to go.
void rollbackAndDetach(Connection *connection, Owner owner)
{
    fb::Status st;
    for (ITransaction *transaction : {connection->commandTransaction(), connection->transaction()}) {
        if (!transaction)
            continue;
        if (owner == Owner::MayStillCall)
            transaction->addRef();
        try {
            transaction->rollback(st.get());
        } catch (const FbException &) {
            // The attachment is broken; the server drops the work with it.
            if (owner == Owner::Gone)
                transaction->release();
        }
    }
    IAttachment *attachment = connection->attachment();
    if (owner == Owner::MayStillCall)
        attachment->addRef();
    fb::clearStaleErrno();
    try {
        attachment->detach(st.get());
    } catch (const FbException &) {
        // As above: nothing more can be done for this attachment.
        if (owner == Owner::Gone)
            attachment->release();
    }
}

void closeEvery(Owner owner)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    while (!s.open.empty()) {
        Connection *connection = s.open.back();
        s.open.pop_back();
        rollbackAndDetach(connection, owner);
    }
}

void closeAtExit()
{
    closeAll();
    if (const int signal = ProcessSignals::received()) {
        std::fflush(nullptr);
        // The interrupted ending wins over whatever code exit() was given, and
        // the client library's shutdown has nothing left to do.
        _exit(ProcessSignals::exitCode(signal));
    }
}

} // namespace

void add(Connection *connection)
{
    State &s = state();
    {
        std::lock_guard lock(s.mutex);
        s.open.push_back(connection);
    }
    std::call_once(s.atExitRegistered, [] { std::atexit(closeAtExit); });
    ProcessSignals::reclaim();
    endReadingWhenIdle();
}

bool remove(Connection *connection)
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    const auto it = std::find(s.open.begin(), s.open.end(), connection);
    if (it == s.open.end())
        return false;
    s.open.erase(it);
    return true;
}

void endReading()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    for (Connection *connection : s.open) {
        try {
            connection->endReading();
        } catch (const db::Error &) {
            // A lost connection: its owner's next statement says so.
        }
    }
}

void cancelAll()
{
    State &s = state();
    std::lock_guard lock(s.mutex);
    for (Connection *connection : s.open) {
        fb::Status st;
        try {
            connection->attachment()->cancelOperation(st.get(), fb_cancel_raise);
        } catch (const FbException &) {
            // Nothing was running.
        }
    }
}

void closeAll()
{
    closeEvery(Owner::Gone);
}

void endProcess(int exitCode, int closeTimeoutMs)
{
    cancelAll();
    auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    std::thread([closed] {
        closeEvery(Owner::MayStillCall);
        closed->set_value();
    }).detach();
    // A server that does not answer must not keep the process alive.
    done.wait_for(std::chrono::milliseconds(closeTimeoutMs));
    _exit(exitCode);
}

void endOnSignal(int signal)
{
    const QByteArray message = QStringLiteral("Прервано (%1): незавершённые изменения отменены.\n")
                                   .arg(QLatin1String(ProcessSignals::name(signal)))
                                   .toUtf8();
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.constData(), size_t(message.size()));
    endProcess(ProcessSignals::exitCode(ProcessSignals::received()));
}

} // namespace db::AttachmentRegistry
