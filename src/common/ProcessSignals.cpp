/*
 * Routes SIGINT, SIGTERM and SIGHUP through a self-pipe. The handler records the first signal and
 * writes the signal's number as one byte. A detached thread blocks on the read end and calls the
 * reaction for each byte it reads. reclaim() does nothing until install() has run.
 */
#include "common/ProcessSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace ProcessSignals {

namespace {

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> firstSignal{0};
std::atomic<bool> isInstalled{false};
int wakePipe[2] = {-1, -1};

// Async-signal-safe: an atomic store and a write to a non-blocking pipe.
void onSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    // The exchange succeeds only while the value is still 0, so only the first signal is kept.
    firstSignal.compare_exchange_strong(none, signal);
    const unsigned char byte = static_cast<unsigned char>(signal);
    // On a full pipe the write fails without blocking and the byte is dropped.
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandlers()
{
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kHandled)
        sigaction(signal, &action, nullptr);
}

void watch(Reaction reaction)
{
    for (;;) {
        unsigned char byte = 0;
        const ssize_t n = read(wakePipe[0], &byte, 1);
        if (n == 1)
            reaction(byte);
        else if (n < 0 && errno != EINTR)
            return;
    }
}

} // namespace

void install(Reaction reaction)
{
    if (isInstalled.exchange(true))
        return;
    if (pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    // A burst of signals must never block the handler; the first ones are enough.
    fcntl(wakePipe[1], F_SETFL, fcntl(wakePipe[1], F_GETFL) | O_NONBLOCK);
    std::thread(watch, reaction).detach();
    setHandlers();
}

void reclaim()
{
    if (isInstalled.load())
        setHandlers();
}

int received()
{
    return firstSignal.load();
}

int exitCode(int signal)
{
    // SIGINT, number 2, gives 130.
    return 128 + signal;
}

const char *name(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal";
    }
}

} // namespace ProcessSignals
